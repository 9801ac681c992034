/*
 * Loads the forms of DataControl.xml. Each root element is a form whose attributes fill the form
 * and whose element children are its controls. A control's tag is its class, and its first element
 * child carries the settings. Every attribute of the settings, Name and Caption included, is
 * copied as a property. RefuseBeyondLimit caps the forms per file and the controls per form.
 */
#include "model/analyze_template_control.h"

#include "base/content_limits.h"
#include "base/text.h"
#include "model/analyze_template_file.h"
#include "model/element_fields.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
constexpr const char* kFile = "DataControl.xml";

} // namespace

void TAnalyzeTemplateControl::ReadForms(std::string_view bytes, TTemplateForms& forms) {
    forms.Clear();
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, kFile);
    std::size_t count = 0;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        RefuseBeyondLimit(++count, kMaxFormsPerFile, "forms", kFile);
        ReadForm(node, forms.AddNew());
    }
}

void TAnalyzeTemplateControl::ReadForm(const pugi::xml_node& node, TTemplateForm& form) {
    ReadAttributes(node, form, FormFields(), kFile);
    ReadControls(node, form);
}

void TAnalyzeTemplateControl::ReadControls(const pugi::xml_node& node, TTemplateForm& form) {
    // Emptying first means a form read again holds only the controls of this read.
    form.Controls.Clear();
    std::string imageName;
    std::size_t count = 0;
    for (pugi::xml_node element : node.children()) {
        if (element.type() != pugi::node_element)
            continue;
        RefuseBeyondLimit(++count, kMaxControlsPerForm, "controls on form " + form.FormName, kFile);
        TTemplateFormControl& control = form.Controls.Add(std::make_unique<TTemplateFormControl>());
        control.ControlClass = element.name();
        pugi::xml_node settings =
            element.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
        // A control with no element child cannot be read, and the error carries the control's
        // offset in the file.
        if (!settings)
            throw TReadError(kFile,
                             "control " + control.ControlClass + " of form " + form.FormName + " has no settings",
                             element.offset_debug());
        control.Name = AttrText(settings, "Name");
        control.Caption = AttrText(settings, "Caption");
        // The class is compared in any case; with several image controls the last one's name is
        // kept, and with none the form's image name is set to an empty string.
        if (UpperAscii(control.ControlClass) == "TIMAGE")
            imageName = control.Name;
        for (pugi::xml_attribute attribute : settings.attributes()) {
            TTemplateFormControlProperty& property = control.Properties.AddNew();
            property.Name = attribute.name();
            property.Value = attribute.value();
        }
    }
    form.ImgControlName = imageName;
}

} // namespace vorax
