#pragma once

#include "forms/data_col_band.h"
#include "forms/record_frame.h"

namespace vorax {

struct TTemplateData;
struct TTemplateForm;

// The record operations of a form that is checked without being shown: the column rules are attached
// as the form's definitions name their controls, so the checks find what the shown form would.
class TDetachedFrame : public TRecordFrame {
public:
    TDetachedFrame(const TTemplateData& data, const TTemplateForm& form, const TTemplateDataSet* entry,
                   TFrameItem& item);

    void SetAutoEdit(bool) override {}
    void SetSourceEnabled(bool) override {}
    void SetColumnsEditable(bool on) override { FBand.SetEditable(on); }
    std::string CheckRecord() override { return FBand.CheckRecord(); }
    std::string CheckAllRecords() override { return FBand.CheckAllRecords(); }

private:
    TDataColBand FBand;
};

} // namespace vorax
