/*
 * Derives values from the control's state: the local package path from the two identifiers, the
 * template folder under the work folder, and the inputs handed to the project editor. EditorInputs
 * copies the year, award code and middle part that TakeAskNoParts fills from the ask number.
 */
#include "control/control_state.h"

#include "base/files.h"
#include "base/text.h"
#include "model/build_data_file.h"

namespace vorax {

std::filesystem::path TControlState::LocalPackagePath() const {
    return TBuildDataFile::LocalPackagePath(XMGUID, RWGUID);
}

std::filesystem::path TControlState::TemplateFolder() const {
    // Appending an empty part leaves a trailing separator: work folder /w/ and award 7 give /w/7/.
    return WorkFolder / GbkPath(AwardCode) / "";
}

TXmEditInputs TControlState::EditorInputs() const {
    TXmEditInputs inputs;
    inputs.ProjectFolder = TemplateFolder();
    inputs.BaseURL = BaseURL;
    inputs.xmguid = XMGUID;
    inputs.xmpass = XMCheckCode;
    inputs.rwguid = RWGUID;
    inputs.AskNo = XMASKNO;
    inputs.XMYear = XMYear;
    inputs.AwardCode = AwardCode;
    inputs.AskNoMiddle = AskNoMiddle;
    inputs.LocalMode = LocalMode;
    // Normalizes the case: "edit" or "Edit" becomes "EDIT", and anything else becomes empty.
    inputs.isedit = IsEditModeText(IsTJEdit) ? "EDIT" : std::string();
    inputs.Status = Status;
    return inputs;
}

void TakeAskNoParts(TControlState& state) {
    if (state.XMASKNO.size() != 14)
        return;
    // For "20240101070012" this gives year "2024", middle "0101" and award "07", then "7". Only
    // one leading zero is removed, so "00" becomes "0". The length check guarantees the award has
    // two characters to index.
    state.XMYear = state.XMASKNO.substr(0, 4);
    state.AwardCode = state.XMASKNO.substr(8, 2);
    state.AskNoMiddle = state.XMASKNO.substr(4, 4);
    if (state.AwardCode[0] == '0')
        state.AwardCode = state.AwardCode.substr(1);
}

bool IsEditModeText(const std::string& isTJEdit) {
    return UpperAscii(isTJEdit) == "EDIT";
}

} // namespace vorax
