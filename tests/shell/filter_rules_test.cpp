/*
 * Table-driven tests of TFilterRules, the decision the shell's event filter makes for each
 * keyboard and mouse event. Each case is a sequence of events fed in order to one TFilterRules
 * instance, so a case can check state carried from event to event. One example is an Enter turned
 * into Ctrl+Enter, which stops further translation until it is released. Key builds an event
 * inside the active browser's page, OnEditorPage marks that page as hosting the editor, and
 * Outside moves the event out of the browser. Mouse builds a mouse event with only its type,
 * button and main-window flag set.
 */
#include "shell/filter_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorax::shell {
namespace {

using V = TFilterVerdict;

// Key events start inside the active browser and its page, where page commands and Enter
// translation apply. Every other field keeps TFilterEvent's default member values.
TFilterEvent Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    TFilterEvent event;
    event.Type = type;
    event.Key = key;
    event.Modifiers = modifiers;
    event.InActiveBrowser = true;
    event.InPage = true;
    return event;
}

TFilterEvent Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return Key(QEvent::KeyPress, key, modifiers);
}
TFilterEvent Release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return Key(QEvent::KeyRelease, key, modifiers);
}

// Takes and returns the event by value, so the helpers nest, as in
// Outside(OnEditorPage(Press(...))).
TFilterEvent OnEditorPage(TFilterEvent event) {
    event.HostsEditor = true;
    return event;
}

// Clearing both flags places the event outside the browser entirely, which the cases use to show
// that Enter is not translated there while system keys are still dropped.
TFilterEvent Outside(TFilterEvent event) {
    event.InActiveBrowser = false;
    event.InPage = false;
    return event;
}

// Mouse events leave InActiveBrowser and InPage at their defaults, so their verdicts depend on the
// type, the button and the main-window flag.
TFilterEvent Mouse(QEvent::Type type, Qt::MouseButton button, bool onMainWindow = false) {
    TFilterEvent event;
    event.Type = type;
    event.Button = button;
    event.OnMainWindow = onMainWindow;
    return event;
}

// One event and the verdict expected for it at that point in the sequence.
struct TStep {
    TFilterEvent Event;
    V Verdict;
};

struct TSequenceCase {
    const char* Name;
    std::vector<TStep> Steps;
};

// Parameterised over whole event sequences rather than single events, because a verdict can depend
// on earlier events.
class FilterRules : public ::testing::TestWithParam<TSequenceCase> {};

TEST_P(FilterRules, DecideEachEventInTurn) {
    // A fresh rules object per case, so state carries between the steps of one case and never from
    // one case to the next.
    TFilterRules rules;
    int i = 0;
    // Decide is called in step order on the same object, so each expectation sees the state left
    // by the steps before it.
    for (const TStep& step : GetParam().Steps)
        EXPECT_EQ(rules.Decide(step.Event), step.Verdict) << "step " << i++;
}

const auto kCtrl = Qt::ControlModifier;

// The lambda at the end names each test after its case, so every Name must be unique and usable as
// a test name. In the editor cases, only the first Return press becomes CtrlEnter. A release
// carrying Ctrl together with Shift does not end the translation, but the release with Ctrl alone
// does, so the next Return press is translated again. The keypad Enter, which carries
// KeypadModifier, is translated just like Return.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterRules,
    ::testing::Values(TSequenceCase{"EnterOnAPageWithoutTheControlStaysEnter",
                                    {{Press(Qt::Key_Return), V::Pass}, {Release(Qt::Key_Return), V::Pass}}},
                      // The Ctrl+Enter sent in place of Enter comes back through the filter and must pass.
                      TSequenceCase{"EnterOnAnEditorPageBecomesOneCtrlEnter",
                                    {{OnEditorPage(Press(Qt::Key_Return)), V::CtrlEnter},
                                     {OnEditorPage(Press(Qt::Key_Control, kCtrl)), V::Pass},
                                     {OnEditorPage(Press(Qt::Key_Return, kCtrl)), V::Pass},
                                     {OnEditorPage(Release(Qt::Key_Return, kCtrl)), V::Pass},
                                     {OnEditorPage(Release(Qt::Key_Control)), V::Pass},
                                     {OnEditorPage(Release(Qt::Key_Return)), V::Pass},
                                     {OnEditorPage(Press(Qt::Key_Enter, Qt::KeypadModifier)), V::CtrlEnter}}},
                      TSequenceCase{"UntilTheCtrlEnterIsReleasedNoOtherEnterIsTranslated",
                                    {{OnEditorPage(Press(Qt::Key_Return)), V::CtrlEnter},
                                     {OnEditorPage(Press(Qt::Key_Return)), V::Pass},
                                     {OnEditorPage(Release(Qt::Key_Return, kCtrl | Qt::ShiftModifier)), V::Pass},
                                     {OnEditorPage(Press(Qt::Key_Return)), V::Pass},
                                     {OnEditorPage(Release(Qt::Key_Return, kCtrl)), V::Pass},
                                     {OnEditorPage(Press(Qt::Key_Return)), V::CtrlEnter}}},
                      TSequenceCase{"EnterOutsideTheBrowserStaysEnter",
                                    {{Outside(OnEditorPage(Press(Qt::Key_Return))), V::Pass}}},
                      TSequenceCase{"SystemAndMenuKeysAreDropped",
                                    {{Press(Qt::Key_Meta), V::Discard},
                                     {Release(Qt::Key_Super_L), V::Discard},
                                     {Press(Qt::Key_Menu), V::Discard},
                                     {Outside(Press(Qt::Key_Super_R)), V::Discard}}},
                      TSequenceCase{"CopyCutPasteAndReloadAreThePagesCommands",
                                    {{Press(Qt::Key_C, kCtrl), V::Accelerator},
                                     {Press(Qt::Key_X, kCtrl), V::Accelerator},
                                     {Press(Qt::Key_V, kCtrl), V::Accelerator},
                                     {Press(Qt::Key_F5), V::Accelerator},
                                     {Release(Qt::Key_C, kCtrl), V::Pass}}},
                      TSequenceCase{"LettersDigitsAndEditingKeysAreNoCommands",
                                    {{Press(Qt::Key_C), V::Pass},
                                     {Press(Qt::Key_A, kCtrl), V::Pass},
                                     {Press(Qt::Key_5, kCtrl), V::Pass},
                                     {Press(Qt::Key_Backspace), V::Pass},
                                     {Press(Qt::Key_C, kCtrl | Qt::ShiftModifier), V::Pass},
                                     {Press(Qt::Key_Left, kCtrl), V::Pass},
                                     {Press(Qt::Key_PageDown), V::Pass}}},
                      TSequenceCase{"CommandsInTheControlAreTheControlsOwn",
                                    {{[] {
                                          // Ctrl+C with InPage cleared while still in the active
                                          // browser is a key aimed at the control, so it passes
                                          // instead of becoming the page's accelerator.
                                          TFilterEvent event = Press(Qt::Key_C, kCtrl);
                                          event.InPage = false;
                                          return event;
                                      }(),
                                      V::Pass}}},
                      TSequenceCase{"CtrlNumpadThreeReleasePassesUntouched",
                                    {{Release(Qt::Key_3, kCtrl | Qt::KeypadModifier), V::Pass}}},
                      TSequenceCase{"NoContextMenus",
                                    {{Mouse(QEvent::MouseButtonPress, Qt::RightButton), V::Discard},
                                     {Mouse(QEvent::MouseButtonPress, Qt::RightButton, true), V::Discard},
                                     {Mouse(QEvent::MouseButtonDblClick, Qt::RightButton), V::Discard},
                                     {Mouse(QEvent::MouseButtonRelease, Qt::RightButton), V::Discard},
                                     {Mouse(QEvent::MouseButtonRelease, Qt::RightButton, true), V::Pass},
                                     {Mouse(QEvent::ContextMenu, Qt::NoButton), V::Discard},
                                     {Mouse(QEvent::MouseButtonPress, Qt::LeftButton), V::Pass}}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorax::shell
