#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "model/template_form.h"

namespace vorax {

// Reads DataControl.xml: forms and the controls placed on them.
class TAnalyzeTemplateControl {
public:
    // Empties `forms` first.
    static void ReadForms(std::string_view bytes, TTemplateForms& forms);

private:
    static void ReadForm(const pugi::xml_node& node, TTemplateForm& form);
    static void ReadControls(const pugi::xml_node& node, TTemplateForm& form);
};

} // namespace vorax
