#pragma once

#include <functional>
#include <string>

namespace vorax {

struct TTemplateData;

// The attachment-count check and the version stamp a submission writes into the project.
class TDataCheck {
public:
    // A number from 100 to 998 for the last part of a stamp; tests give a fixed one.
    using TRandom = std::function<int()>;

    TDataCheck();
    explicit TDataCheck(TRandom random) : FRandom(std::move(random)) {}

    // One line (CR LF) per attachment type with too many or too few files, in the template's order.
    static std::string CheckAttachmentCounts(const TTemplateData& data);
    // Ask number without "-" and "." + "." + the next three-digit counter + "." + a random number;
    // written into the first table with XM_ASKNO and into T_XM, and into the template information.
    std::string MakeVersionStamp(TTemplateData& data, const std::string& checkCode, const std::string& year);

    const std::string& LastStamp() const { return FLastStamp; }

private:
    TRandom FRandom;
    std::string FLastStamp;
};

} // namespace vorax
