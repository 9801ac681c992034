#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/big_text.h"
#include "model/template_data.h"

namespace vorax {

// Reads the local big-text index BigTextData.xml, the server's document list and status answers.
class TAnalyzeTemplateBigTexts {
public:
    static void ReadBigTexts(std::string_view bytes, TBigTexts& bigTexts);
    static void AnalyzePdfURLS(std::string_view bytes, TTemplateData& data);
    // The texts of xmiscommit, tjcommit, comtrol, sbrecommit, sbnotuploadsize and sbnotcommittime
    // that are present, in that order.
    static std::vector<std::string> ReadProjectStatus(std::string_view bytes);
};

} // namespace vorax
