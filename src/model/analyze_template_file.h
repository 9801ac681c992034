#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "model/template_data.h"

namespace vorax {

// Reads main.xml; StreamToNode is the parser every reader shares.
class TAnalyzeTemplateFile {
public:
    // The root element of the bytes parsed into `document`; throws TReadError.
    static pugi::xml_node StreamToNode(std::string_view bytes, pugi::xml_document& document,
                                       std::string_view fileName = {});
    // Fills Info from Options and appends to Files; loads the Content of listed XML files found
    // in the template folder.
    static void ReadMain(std::string_view bytes, TTemplateData& data);
    static std::string ReadMainTemplateVersion(std::string_view bytes);

private:
    static void ReadOptions(const pugi::xml_node& options, TTemplateInfo& info);
    static void ReadFile(const pugi::xml_node& node, TTemplateData& data);
};

} // namespace vorax
