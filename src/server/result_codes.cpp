/*
 * Maps a form POST's answer code to the message the user sees, using one table per post kind.
 * CodeMessage walks the table in order and stops at the first row whose code matches or is null.
 * The null row must therefore stay last, since it catches every code not listed.
 */
#include "server/result_codes.h"

#include "base/text.h"

#include <vector>

namespace vorax {

namespace {

struct TRow {
    const char* Code; // nullptr: any other code
    const char* Message;
    // Rows marked false are matched but not shown, such as "-2" when saving data or "-4" when
    // committing.
    bool Show = true;
};

const std::vector<TRow>& Table(TPostKind kind) {
    static const std::vector<TRow> kSaveData = {
        {"-1", "参数为空！"},        {"-2", "项目为空！", false}, {"-3", "验证码错误！"},
        {"-4", "项目已经提交！"},    {"-5", "任务文档为空！"},    {"-6", "xml队列保存错误！"},
        {"-7", "xml服务解析错误！"}, {"-8", "任务为空！"},        {nullptr, "保存项目信息过程出错！"},
    };
    static const std::vector<TRow> kSaveAttachList = {
        {"-1", "参数为空！"},
        {"-2", "项目为空！"},
        {"-3", "验证码错误！"},
        {"-4", "项目已经提交！"},
        {"-5", "XML解析错误！"},
        {"-6", "数据更新错误！"},
        {nullptr, "保存附件索引信息过程出错！"},
    };
    static const std::vector<TRow> kDeleteAttach = {
        {"-1", "传入参数为空！"},       {"-2", "任务对象为空！"}, {"-3", "申报项目为空！"},
        {"-4", "检查项目为空！"},       {"-5", "验证码错误！"},   {"-6", "项目已经提交！"},
        {"-7", "上传文档对象不存在！"}, {"-8", "删除错误！"},     {nullptr, "删除附件文件过程出错！"},
    };
    static const std::vector<TRow> kCommit = {
        {"-1", "参数为空！"},
        {"-2", "项目为空！"},
        {"-3", "验证码错误！"},
        {"-4", "推荐部门已推荐！", false},
        {"-5", "数据操作错误！"},
        {"-6", "任务为空！"},
        {nullptr, "项目提交过程出错！"},
    };
    // With an empty table CodeMessage finds no row and returns an empty message that is not shown.
    static const std::vector<TRow> kNone;
    switch (kind) {
    case TPostKind::SaveData:
        return kSaveData;
    case TPostKind::SaveAttachList:
        return kSaveAttachList;
    case TPostKind::DeleteAttach:
        return kDeleteAttach;
    case TPostKind::Commit:
        return kCommit;
    case TPostKind::Other:
        break;
    }
    return kNone;
}

} // namespace

TCodeMessage CodeMessage(TPostKind kind, std::string_view code) {
    for (const auto& row : Table(kind))
        if (!row.Code || code == row.Code)
            return {Gbk(row.Message), row.Show};
    return {};
}

} // namespace vorax
