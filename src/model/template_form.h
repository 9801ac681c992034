/*
 * Describes a template's forms. Each form owns its controls, and each control owns its name and
 * value properties, all in owning lists. TTemplateForms finds a form by FormName or by
 * WordLocation.
 */
#pragma once

#include <string>
#include <string_view>

#include "model/owning_list.h"

namespace vorax {

struct TTemplateFormControlProperty {
    std::string Name;
    std::string Value;
};
class TTemplateFormControlPropertys : public TOwningList<TTemplateFormControlProperty> {};

// One control placed on a form. Applying the settings to a live control is the form engine's job.
class TTemplateFormControl {
public:
    // Virtual, so deleting a derived control through a TTemplateFormControl pointer also runs the
    // derived destructor.
    virtual ~TTemplateFormControl() = default;

    std::string ControlClass;
    std::string Name;
    std::string Caption;
    TTemplateFormControlPropertys Properties;
};
class TTemplateFormControls : public TOwningList<TTemplateFormControl> {};

struct TTemplateForm {
    std::string FormName;
    std::string Caption;
    std::string IsStandard;
    std::string StandardGUID;
    std::string StandardName;
    std::string FormType;
    TTemplateFormControls Controls;
    // Row limits, sort order and the size members below start at zero until they are set.
    int BL_MaxRow = 0;
    int BL_MinRow = 0;
    int BL_Sort = 0;
    std::string Memo;
    std::string TipText;
    std::string BookMark;
    std::string BL_Frame;
    int WordPageLimit = 0;
    int FormWidth = 0;
    int FormHeight = 0;
    int MAXFileSize = 0;
    std::string ImportFileName;
    std::string TemplateFile;
    std::string WordLocation;
    std::string AttachID;
    std::string TableName;
    std::string ParentFormName;
    std::string IsAdd;
    std::string IsFilter;
    std::string ImgControlName;
    std::string FieltType;
    std::string ISFormVisible;
    std::string FormTreeNodeType;
};

class TTemplateForms : public TOwningList<TTemplateForm> {
public:
    // Matches on FormName; FindByWordLocation below uses the same lookup on the WordLocation
    // member instead.
    TTemplateForm* Find(std::string_view formName) const { return FindBy(formName, &TTemplateForm::FormName); }
    TTemplateForm* FindByWordLocation(std::string_view location) const {
        return FindBy(location, &TTemplateForm::WordLocation);
    }
};

} // namespace vorax
