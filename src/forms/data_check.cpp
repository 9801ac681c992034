/*
 * Provides two checks for a submission. One compares each attachment type's file count with its
 * minimum and maximum. The other builds the version stamp. MakeVersionStamp reads the ask number
 * and the previous version from the first table that has XM_ASKNO. It writes the new stamp, check
 * code and year back there, writes the stamp into T_XM, and records them in the template
 * information. The small helpers around it parse strict integers, split text on a separator and
 * work out the next counter.
 */
#include "forms/data_check.h"

#include <algorithm>
#include <charconv>

#include "base/guid.h"
#include "base/text.h"
#include "model/template_data.h"

namespace vorax {

namespace {

// The whole text must parse as an integer. For example, "12a", "" and values out of range all give
// the fallback.
int IntOr(std::string_view text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? value : fallback;
}

// Empty parts are kept. For example, "a..b" gives {"a","","b"}, and "" gives {""}.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

// The counter after the one in `version` (ask.counter.random.…): three digits below 100.
// The counter of a version: the third part of a four-part version, or the middle part of a stamp as
// MakeVersionStamp writes it (ask number, counter, random number); without the latter every stamp would
// count from 001 again.
std::string CounterBase(const std::vector<std::string>& parts) {
    if (parts.size() >= 4 && parts[2].size() == 3)
        return parts[2];
    // For example, "A1.007.523" splits into three parts with an all-digit middle part, so the base
    // is "007".
    const bool ownStamp = parts.size() == 3 && parts[1].size() >= 3 &&
                          std::all_of(parts[1].begin(), parts[1].end(), [](char c) { return c >= '0' && c <= '9'; });
    return ownStamp ? parts[1] : "001";
}

std::string NextCounter(const std::string& version) {
    // A non-numeric base falls back to 1. An empty version gives the base "001". Either way the
    // result is "002". "A1.007.523" gives "008".
    const int next = IntOr(CounterBase(Split(version, '.')), 1) + 1;
    std::string text = std::to_string(next);
    // Values below 100 are padded to three digits, so 99 becomes "099". Values of 100 and above
    // are written as they are, so 1000 becomes "1000".
    return next < 100 ? std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text : text;
}

TTemplateTable* FirstTableWithAskNo(const TTemplateData& data) {
    for (const auto& table : data.Tables)
        if (table->Columns.Find("XM_ASKNO"))
            return table.get();
    return nullptr;
}

std::string FieldText(const TMemDataSet* records, std::string_view name) {
    const TMemField* field = records ? records->FindField(name) : nullptr;
    // A missing set, a missing field or an empty set all give an empty string.
    return field && !records->IsEmpty() ? field->AsString() : std::string();
}

void WriteFields(TMemDataSet* records, std::initializer_list<std::pair<const char*, const std::string*>> values) {
    // An absent or inactive set is skipped entirely. Names the set lacks are skipped one by one.
    if (!records || !records->Active())
        return;
    // Edits the set's current record and posts all the values together.
    records->Edit();
    for (const auto& [name, value] : values)
        if (TMemField* field = records->FindField(name))
            field->SetAsString(*value);
    records->Post();
}

} // namespace

// By default the last part of the stamp is drawn from RandomInRange(100, 999).
TDataCheck::TDataCheck() : FRandom([] { return static_cast<int>(RandomInRange(100, 999)); }) {}

std::string TDataCheck::CheckAttachmentCounts(const TTemplateData& data) {
    std::string found;
    for (const auto& type : data.AttachInfos) {
        const TAttachFiles* files = data.AttachFileLists.FindByAttachName(type->AttachName);
        int count = 0;
        // Only files whose AttachName equals the type's name are counted. A type with no file list
        // counts 0.
        if (files)
            for (const auto& file : *files)
                count += file->AttachName == type->AttachName ? 1 : 0;
        // Going over the maximum is reported in place of going under the minimum. A count equal to
        // either bound passes.
        if (type->MaxNum < count)
            found += Gbk("附件类型") + type->AttachName + Gbk("已经超过最大文件数量") + std::to_string(type->MaxNum) +
                     "\r\n";
        else if (count < type->MinNum)
            found += Gbk("附件类型") + type->AttachName + Gbk("没有达到最小的文件数量") + std::to_string(type->MinNum) +
                     "\r\n";
    }
    return found;
}

std::string TDataCheck::MakeVersionStamp(TTemplateData& data, const std::string& checkCode, const std::string& year) {
    // The year is trimmed first; a year that is not a whole number gives 0.
    data.Info.ProjectYear = IntOr(Trim(year), 0);
    TTemplateTable* table = FirstTableWithAskNo(data);
    TMemDataSet* records = table ? &table->RecordSet : nullptr;
    const std::string askNo = FieldText(records, "XM_ASKNO");
    data.Info.AskNo = askNo;
    data.Info.CheckCode = checkCode;
    // For example, the ask number "AB-12.3" and previous version "AB123.004.617" give "AB123.005."
    // followed by the random number.
    std::string stamp = ReplaceAll(ReplaceAll(askNo, "-", ""), ".", "") + "." +
                        NextCounter(FieldText(records, "XM_VERSION")) + "." + std::to_string(FRandom());
    // Single quotes are doubled after the stamp is assembled, so the stored and returned stamp
    // both carry the doubled form.
    stamp = ReplaceAll(stamp, "'", "''");
    WriteFields(records, {{"XM_VERSION", &stamp}, {"XM_CHECKCODE", &checkCode}, {"XM_YEAR", &year}});
    if (const TTemplateDataSet* project = data.DataSets.Find("T_XM"))
        WriteFields(project->RecordSet, {{"XM_VERSION", &stamp}});
    data.Info.XMVersion = stamp;
    FLastStamp = stamp;
    return stamp;
}

} // namespace vorax
