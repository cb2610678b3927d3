#include "ui/qt/figure_changes.h"

#include <variant>

#include "ui/qt/figure_geometry.h"

namespace kadan::qt {
namespace {

bool Same(const FigureObject& a, const FigureObject& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto* pa) {
            using Ptr = std::decay_t<decltype(pa)>;
            return *pa == *std::get<Ptr>(b);
        },
        a);
}

}  // namespace

QRegion ChangedArea(const Figure& before, const Figure& after) {
    QRegion area;
    if (before == after) return area;
    const auto old = StackingOrder(before);
    const auto now = StackingOrder(after);
    if (old.size() != now.size()) {
        // Grid lines were created: everything may have moved in the stack.
        for (const auto& obj : old) area += PaintedBounds(obj);
        for (const auto& obj : now) area += PaintedBounds(obj);
        return area;
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (Same(old[i], now[i])) continue;
        area += PaintedBounds(old[i]);
        area += PaintedBounds(now[i]);
    }
    return area;
}

}  // namespace kadan::qt
