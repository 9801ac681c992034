/*
 * Registers the dialog constants, the routines ShowMessage and MessageDlg that reach the engine
 * context's user interface, and the Write/WriteLn pair for line output. The mt, mb and mr
 * constants take their values from their positions in the name tables. MessageDlg reads its type
 * and button arguments back through the matching private enums. Write and WriteLn share one
 * pending buffer per registration.
 */
#include "script/standard_library.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "script/script_engine.h"

namespace vorax {

namespace {

using TArgs = std::span<TValue>;

// These values follow the order of the name tables in RegisterDialogRoutines; reordering one
// without the other changes what MessageDlg sees.
enum { kMtWarning, kMtError, kMtInformation, kMtConfirmation, kMtCustom };
enum { kMbYes, kMbNo, kMbOK, kMbCancel, kMbAbort, kMbRetry, kMbIgnore, kMbAll, kMbNoToAll, kMbYesToAll, kMbHelp };

// A button set may be a single button number or an array of them; any other value contains
// nothing.
bool Has(const TValue& set, int button) {
    if (set.Kind() != TValue::Array)
        return set.Kind() == TValue::Integer && set.Int() == button;
    for (const auto& v : set.Arr()->Items)
        if (v.Kind() == TValue::Integer && v.Int() == button)
            return true;
    return false;
}

} // namespace

void RegisterDialogRoutines(TScriptScope& scope) {
    const char* types[] = {"mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"};
    for (int i = 0; i < 5; ++i)
        scope.AddConst(types[i], TValue(i));
    const char* buttons[] = {"mbYes",    "mbNo",  "mbOK",      "mbCancel",   "mbAbort", "mbRetry",
                             "mbIgnore", "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp"};
    for (int i = 0; i < 11; ++i)
        scope.AddConst(buttons[i], TValue(i));
    // The combined sets are arrays of button numbers, which is the form Has reads.
    scope.AddConst("mbYesNoCancel", MakeArray(0, {TValue(kMbYes), TValue(kMbNo), TValue(kMbCancel)}));
    scope.AddConst("mbYesNo", MakeArray(0, {TValue(kMbYes), TValue(kMbNo)}));
    scope.AddConst("mbOKCancel", MakeArray(0, {TValue(kMbOK), TValue(kMbCancel)}));
    const char* results[] = {"mrNone", "mrOk", "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                             "mrYes",  "mrNo", "mrAll",    "mrNoToAll", "mrYesToAll"};
    for (int i = 0; i < 11; ++i)
        scope.AddConst(results[i], TValue(i));

    scope.AddFunction(
        "ShowMessage",
        [](TCallContext& ctx, TArgs a) {
            ctx.Engine.Context().Ui().MessageBox({a[0].AsString(), Gbk("提示")});
            return TValue();
        },
        1, 1);
    // The optional fourth argument is accepted but not read.
    scope.AddFunction(
        "MessageDlg",
        [](TCallContext& ctx, TArgs a) {
            TMessage message;
            message.Text = a[0].AsString();
            // Unknown dialog types, mtCustom included, fall back to the plain caption and set no
            // icon here.
            switch (a[1].AsInteger()) {
            case kMtWarning:
                message.Caption = Gbk("警告");
                message.Icon = TMsgIcon::Warning;
                break;
            case kMtError:
                message.Caption = Gbk("错误");
                message.Icon = TMsgIcon::Error;
                break;
            case kMtInformation:
                message.Caption = Gbk("信息");
                message.Icon = TMsgIcon::Information;
                break;
            case kMtConfirmation:
                message.Caption = Gbk("确认");
                message.Icon = TMsgIcon::Question;
                break;
            default:
                message.Caption = Gbk("提示");
                break;
            }
            const TValue& set = a[2];
            // Only three button layouts exist. Yes plus No gives Yes/No, with Cancel added if
            // present; otherwise Cancel gives OK/Cancel; otherwise a lone OK is shown. A set of
            // [mbYes] alone therefore shows OK.
            if (Has(set, kMbYes) && Has(set, kMbNo))
                message.Buttons = Has(set, kMbCancel) ? TMsgButtons::YesNoCancel : TMsgButtons::YesNo;
            else if (Has(set, kMbCancel))
                message.Buttons = TMsgButtons::OkCancel;
            else
                message.Buttons = TMsgButtons::Ok;
            // The port's results carry the modal-result numbers (mrOk 1, mrCancel 2, mrYes 6, mrNo 7).
            return TValue(static_cast<int>(ctx.Engine.Context().Ui().MessageBox(message)));
        },
        3, 4);
}

void RegisterWriteLn(TScriptScope& scope, std::function<void(const std::string&)> sink) {
    // Shared by both closures, so text from Write stays pending until the next WriteLn; each call
    // to RegisterWriteLn gets its own buffer.
    auto pending = std::make_shared<std::string>();
    scope.AddFunction(
        "Write",
        [pending](TCallContext&, TArgs a) {
            for (const auto& v : a)
                *pending += v.AsString();
            return TValue();
        },
        0, -1);
    scope.AddFunction(
        "WriteLn",
        [pending, sink = std::move(sink)](TCallContext&, TArgs a) {
            // Moving out leaves the buffer in an unspecified state, so it is cleared before later
            // Write calls append to it. Write('a') followed by WriteLn('b') hands "ab" to the
            // sink.
            std::string line = std::move(*pending);
            pending->clear();
            for (const auto& v : a)
                line += v.AsString();
            sink(line);
            return TValue();
        },
        0, -1);
}

} // namespace vorax
