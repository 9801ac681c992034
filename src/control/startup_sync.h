#pragma once

#include <string>

#include "base/editor_context.h"
#include "control/control_state.h"
#include "server/endpoints.h"

namespace vorax {

struct TTemplateData;

// The steps Init runs against the server: bring the template up to date, fetch the project's data and
// verify its digest, then (after the project loaded) its status, the recommendation opinion and the
// document and attachment lists.
class TStartupSync {
public:
    TStartupSync(TControlState& state, TEditorContext context) : FState(state), FContext(std::move(context)) {}

    // "1" go on, "-1" stop (the message was shown).
    std::string CheckTemplateVersion();
    std::string UpdateTemplateDataXml();
    void GetXMStatues();
    void GetTJCommitText(TTemplateData& data);
    void UpdateAttachpdfDataXml(TTemplateData& data);

private:
    TQuery ProjectQuery(bool rwguidFirst) const;
    std::string MergeNewerTemplate(const std::string& installed, const std::string& announced);
    void Fail(const char* utf8Text, const char* utf8Caption, bool applicationOwned) const;

    TControlState& FState;
    TEditorContext FContext;
};

// The digest of a stored project data file as the server computes it, in lower case.
std::string DataFileDigest(const std::filesystem::path& file);

} // namespace vorax
