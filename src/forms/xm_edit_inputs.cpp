/*
 * Decides a project's editability from status flags; extracts askNo's unit code.
 */
#include "forms/xm_edit_inputs.h"

namespace vorax {

bool IsProjectEditable(const TProjectStatus& status) {
    if (status.sbrecommit == "Y")
        return true;
    return status.xmiscommit != "Y" && !(status.comtrol == "Y" && status.sbnotcommittime == "N") &&
           status.tjcommit != "Y";
}

std::string UnitCodeOf(const std::string& askNo) {
    // Characters 5 to 8: "ABCD1234X" gives "1234".
    return askNo.size() > 4 ? askNo.substr(4, 4) : std::string();
}

} // namespace vorax
