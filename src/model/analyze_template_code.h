#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "model/template_code.h"

namespace vorax {

// Reads CodeData.xml: code tables, their columns and their codes.
class TAnalyzeTemplateCode {
public:
    static void ReadCodes(std::string_view bytes, TTemplateCodes& codes);

private:
    static void ReadColumns(const pugi::xml_node& node, TTemplateCode& code);
    static void ReadDatas(const pugi::xml_node& node, TTemplateCode& code);
};

} // namespace vorax
