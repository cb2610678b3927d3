// libFuzzer target: an arbitrary byte string read as a sequence of events for the core (presses,
// moves, releases, control clicks, undo and redo, a target area applied from the equation panel)
// sent through the history as the front ends send them, with the same invariants as the seeded
// storm.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interaction/equation_panel.h"
#include "invariants.h"

namespace {

struct Reader {
    const std::uint8_t* p;
    std::size_t n;
    bool Empty() const { return n == 0; }
    std::uint8_t Byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    // A coordinate: mostly a board pixel with a fraction, sometimes a raw float (any bit pattern
    // but NaN and infinity, which no pointer reports... and which the handlers drop anyway).
    float Coordinate() {
        const std::uint8_t tag = Byte();
        if (tag < 200) {
            const int whole = (Byte() << 8 | Byte()) % 1100 - 100;
            return static_cast<float>(whole) + static_cast<float>(Byte() % 4) * 0.25f;
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kadan;
    using kadan::testing::CheckInvariants;
    Form1 f;
    FormLoad(f);
    History h(f);
    kadan::testing::Tracker t;
    kadan::testing::TrackerHistory known;
    Reader r{data, size};
    int held = 0;
    while (!r.Empty()) {
        const std::uint8_t op = r.Byte();
        known.Before(h, t);
        switch (op % 7) {
            case 0: {
                const float x = r.Coordinate(), y = r.Coordinate();
                h.Move(held ? kLeftButton : 0, x, y);
                if (std::isfinite(x) && std::isfinite(y)) {
                    t.readoutsFresh = true;
                    t.availabilityStale = false;
                }
                break;
            }
            case 1: {
                static constexpr int kButtons[4] = {kLeftButton, kLeftButton, kRightButton,
                                                    kMiddleButton};
                const float x = r.Coordinate(), y = r.Coordinate();
                h.Press(kButtons[(op >> 2) % 4], x, y);
                held |= kButtons[(op >> 2) % 4];
                break;
            }
            case 2: {
                static constexpr int kButtons[3] = {kLeftButton, kRightButton, kMiddleButton};
                const int b = kButtons[(op >> 3) % 3];
                h.Release(b, 0, 0);
                held &= ~b;
                break;
            }
            case 4:
            case 5: {
                const Figure before = f.fig;
                const bool busy = h.Busy();
                const bool done = op % 7 == 4 ? h.Undo() : h.Redo();
                if (busy && (done || !(before == f.fig))) {
                    std::fprintf(stderr, "undo or redo changed the form during a press\n");
                    std::abort();
                }
                if (done) (op % 7 == 4) ? known.Undone(t) : known.Redone(t);
                break;
            }
            case 6: {
                // Mostly digits and points, so that many fields are numbers the panel accepts.
                static constexpr char kAlphabet[] = "0123456789.-";
                std::string field;
                for (int i = (op >> 3) % 8; i > 0; --i) {
                    const std::uint8_t b = r.Byte();
                    field += b < 192 ? kAlphabet[b % (sizeof kAlphabet - 1)] : static_cast<char>(b);
                }
                f.equation.field = field;
                const float width = f.fig.Shape3[0].width;
                const auto noteWidth = [&](float before) {
                    if (f.fig.Shape3[0].width != before) {
                        t.readoutsFresh = true;
                        t.availabilityStale = false;
                    }
                };
                h.Perform(ApplyEquationWidth);
                noteWidth(width);
                // The offer to space the roads evenly, taken every other time it is made. It is a
                // step of its own, so what the checks know is kept for each step apart.
                if (f.equation.evenOffered && (op >> 6) % 2 == 1) {
                    known.After(h, t);
                    known.Before(h, t);
                    const float offered = f.fig.Shape3[0].width;
                    h.Perform(ApplyEvenEquationWidth);
                    noteWidth(offered);
                }
                break;
            }
            default: {
                if (held) break;  // the board holds the pointer until the release
                std::vector<Control*> all = f.Controls();
                Control* c = all[(op >> 2) % all.size()];
                if (c == &f.end) break;
                const bool stale = t.availabilityStale;
                const int before = c->value;
                h.Click(*c);
                t.readoutsFresh = false;
                if (c == &f.Command2) t.availabilityStale = true;
                if (c->name == "Check3" && c->index > 0 && before == 0 && c->value == 1 && stale)
                    t.orderUnchecked = true;
                if (c == &f.Command1 ||
                    f.Check3[1].value + f.Check3[2].value + f.Check3[3].value + f.Check3[4].value ==
                        0)
                    t.orderUnchecked = false;
                break;
            }
        }
        known.After(h, t);
        const std::string broken = CheckInvariants(f, t);
        if (!broken.empty()) {
            std::fprintf(stderr, "invariant broken: %s\n", broken.c_str());
            std::abort();
        }
    }
    return 0;
}
