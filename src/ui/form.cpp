/*
 * Carries out clicks on the control records, lists them in one fixed order, names them for a
 * screen reader and creates members of line families.
 */
#include "ui/form.h"

namespace kadan {

LineSegment& LineFamily::Create(std::size_t i) {
    // Growing may move the vector, so references from earlier calls can dangle; the new one is
    // taken only afterwards.
    if (members.size() <= i) members.resize(i + 1, members.empty() ? LineSegment{} : members[0]);
    LineSegment& m = members[i];
    m = members[0];
    m.visible = false;
    return m;
}

std::vector<Control*> Form1::Controls() {
    std::vector<Control*> all{&Command1, &Command4, &Check1, &Check2, &Label1};
    for (int i = 4; i >= 0; --i) all.push_back(&Check3[i]);
    all.push_back(&Command2);
    all.push_back(&Command5[0]);
    for (auto& o : Option1) all.push_back(&o);
    all.push_back(&Command5[1]);
    all.push_back(&end);
    return all;
}

void SetCheckValue(Form1& f, Control& box, int value) {
    if (box.value == value) return;
    // Stored before the handler runs, so the handler reads the new value, and a nested call with
    // that same value stops at the test above.
    box.value = value;
    if (box.onClick) box.onClick(f, box.index);
}

void ClickControl(Form1& f, Control& c) {
    if (!c.enabled) return;
    switch (c.kind) {
        case ControlKind::CheckBox:
            SetCheckValue(f, c, c.value == 1 ? 0 : 1);
            break;
        case ControlKind::OptionButton:
            // Only Option1 is a family of option buttons on this window.
            for (auto& o : f.Option1) o.value = (&o == &c) ? 1 : 0;
            if (c.onClick) c.onClick(f, c.index);
            break;
        case ControlKind::PushButton:
            if (c.onClick) c.onClick(f, c.index);
            break;
        case ControlKind::Label:
            break;
    }
}

std::string SpokenName(const Control& c) {
    if (c.name != "Check3") return c.caption;
    // Answered first because RoadOfBox(0) gives V0, which would name the corner box "縦の道 1".
    if (c.index == 0) return "角";
    const Road road = RoadOfBox(c.index);
    if (road == Road::None) return c.caption;
    const RoadFacts& facts = FactsOf(road);
    return (facts.axis == Axis::Vertical ? "縦の道 " : "横の道 ") + std::to_string(facts.index + 1);
}

}  // namespace kadan
