#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

class QWidget;

namespace vorax {

class TFramBase;
struct TFrameItem;
struct TTemplateData;
struct TTemplateDataSet;
struct TTemplateForm;

using TFrameMaker = std::function<TFramBase*(QWidget* parent)>;

// The frame class of each form type, keyed by the upper-cased type. A type without a kind ("说明文字", and
// any type not registered) gets no frame; further kinds register themselves.
class TFrameKinds {
public:
    // "单行自由", "多行自由", "论著多行", "多行列表", "帮助说明".
    static TFrameKinds& Standard();

    void Register(std::string_view formType, TFrameMaker maker);
    // nullptr when the form type has no frame.
    TFramBase* Create(std::string_view formType, QWidget* parent) const;

private:
    std::map<std::string, TFrameMaker, std::less<>> FMakers;
};

// Creates the frame of one form in the editor's order: the frame on `parent`, its scroll range, the controls
// built from the definitions, BindData, BindControls, the frame item, and the form's name (by which scripts
// find the frame). nullptr, and nothing built, for a form type without frame.
TFramBase* CreateFormFrame(const TTemplateData& data, const TTemplateForm& form, const TTemplateDataSet* entry,
                           TFrameItem& item, QWidget* parent);

} // namespace vorax
