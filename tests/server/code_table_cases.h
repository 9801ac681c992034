/*
 * Builds the parameter lists that drive the code-table tests: one list of form-post cases and one
 * of fetch cases, each pairing a code the server answers with the box the user should see. Post
 * cases are expanded from a compact message list per endpoint, adding the success code, the first
 * code past the list, "0" and the empty answer. Fetch cases are written out row by row. CodeName
 * turns a code into an identifier fragment, which both the PrintTo overloads and the test-name
 * generators use so that each instance gets a readable, unique name.
 */
#pragma once

// Every row of the request layer's code tables, with the box each shows ("caption|text", UTF-8),
// shared by the tests against an in-process server and against the stand-in platform server.

#include "server/endpoints.h"
#include "server/result_codes.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace vorax::test {

// Kind picks the message table the request layer applies, Endpoint the server path the answer is
// planned for, and Code the raw answer text.
struct TPostCodeCase {
    TPostKind Kind;
    TEndpoint Endpoint;
    std::string Code;
    std::string Box; // empty: no box
};

// For example, SaveAttachList's six messages give "1", "-1" to "-6", then "-7", "0" and "" for 10
// cases. SaveData and DeleteAttach give 12 each and Commit gives 10, so with the final Other case
// the list holds 45.
inline std::vector<TPostCodeCase> PostCodeCases() {
    struct TTable {
        TPostKind Kind;
        TEndpoint Endpoint;
        // Position i stands for code -(i+1); an empty entry, such as SaveData's second or Commit's
        // fourth, means that code shows no box.
        std::vector<std::string> Messages; // codes -1, -2, ...; empty: no box
        // The message used for codes outside the list, shown with the same caption as the listed
        // ones.
        std::string Other;
    };
    const std::vector<TTable> tables = {
        {TPostKind::SaveData,
         TEndpoint::SaveData,
         {"参数为空！", "", "验证码错误！", "项目已经提交！", "任务文档为空！", "xml队列保存错误！",
          "xml服务解析错误！", "任务为空！"},
         "保存项目信息过程出错！"},
        {TPostKind::SaveAttachList,
         TEndpoint::SaveAttachList,
         {"参数为空！", "项目为空！", "验证码错误！", "项目已经提交！", "XML解析错误！", "数据更新错误！"},
         "保存附件索引信息过程出错！"},
        {TPostKind::DeleteAttach,
         TEndpoint::DeleteAttach,
         {"传入参数为空！", "任务对象为空！", "申报项目为空！", "检查项目为空！", "验证码错误！", "项目已经提交！",
          "上传文档对象不存在！", "删除错误！"},
         "删除附件文件过程出错！"},
        {TPostKind::Commit,
         TEndpoint::Commit,
         {"参数为空！", "项目为空！", "验证码错误！", "", "数据操作错误！", "任务为空！"},
         "项目提交过程出错！"},
    };
    std::vector<TPostCodeCase> cases;
    for (const auto& t : tables) {
        // Success never shows a box.
        cases.push_back({t.Kind, t.Endpoint, "1", ""});
        for (std::size_t i = 0; i < t.Messages.size(); ++i)
            cases.push_back({t.Kind, t.Endpoint, "-" + std::to_string(i + 1),
                             t.Messages[i].empty() ? "" : "提示：|" + t.Messages[i]});
        // The first negative code past the list. Together with "0" and an empty answer it falls
        // through to the Other message, which checks that the lookup stops at the table's end.
        const auto next = "-" + std::to_string(t.Messages.size() + 1);
        for (const std::string& other : {next, std::string("0"), std::string("")})
            cases.push_back({t.Kind, t.Endpoint, other, "提示：|" + t.Other});
    }
    // The Other kind has no table, so even a code that shows a box under SaveData shows nothing
    // here.
    cases.push_back({TPostKind::Other, TEndpoint::SaveData, "-3", ""});
    return cases;
}

// Maps "-12" to "Minus12" and "" to "Empty", and leaves other codes unchanged, because a minus
// sign or an empty string cannot appear in a test name.
inline std::string CodeName(const std::string& code) {
    if (code.empty())
        return "Empty";
    return code[0] == '-' ? "Minus" + code.substr(1) : code;
}

// Prints only the code, so failure output names the row the same way the test name does.
inline void PrintTo(const TPostCodeCase& c, std::ostream* out) {
    *out << CodeName(c.Code);
}

inline std::string PostCaseName(const ::testing::TestParamInfo<TPostCodeCase>& info) {
    // Indexed by the enum's value, so the order must match TPostKind's enumerators, with Other at
    // position 4.
    static const char* const kKinds[] = {"SaveData", "SaveAttachList", "DeleteAttach", "Commit", "Other"};
    return kKinds[static_cast<int>(info.param.Kind)] + CodeName(info.param.Code);
}

// Selects which fetch call a case drives: project data, attachment list, PDF list or project
// state.
enum class TFetcher { Data, AttachList, PdfList, State };

struct TFetchCodeCase {
    TFetcher Fetcher;
    std::string Code;
    std::string Box; // empty: no box
};

// Every row is a failure code; only Data's "-1" shows no box. The fetch test expects every row to
// fail and to write no file.
inline std::vector<TFetchCodeCase> FetchCodeCases() {
    return {
        {TFetcher::Data, "-1", ""},
        {TFetcher::Data, "-2", "错误|UpdateXmdata: 查询任务为空"},
        {TFetcher::Data, "-3", "错误|UpdateXmdata 查询项目为空"},
        {TFetcher::Data, "-4", "错误|UpdateXmdata 验证码不一致"},
        {TFetcher::Data, "-5", "错误|UpdateXmdata 任务文档对象为空"},
        {TFetcher::AttachList, "-1", "错误|UpdateAttachDataXML: 参数为空"},
        {TFetcher::AttachList, "-2", "错误|UpdateAttachDataXML: 项目为空"},
        {TFetcher::AttachList, "-3", "错误|UpdateAttachDataXML 验证码错误"},
        {TFetcher::PdfList, "-1", "错误|UpdateAttachDataXML: 参数为空"},
        {TFetcher::PdfList, "-2", "错误|UpdateAttachDataXML: 项目为空"},
        {TFetcher::PdfList, "-3", "错误|UpdateAttachDataXML 验证码错误"},
        {TFetcher::State, "-1", "错误|GetXmStatuesXML参数为空"},
        {TFetcher::State, "-2", "错误|GetXmStatuesXML查询任务为空"},
        {TFetcher::State, "-3", "错误|GetXmStatuesXML查询项目为空"},
        {TFetcher::State, "-4", "错误|GetXmStatuesXML验证码不一致"},
    };
}

inline void PrintTo(const TFetchCodeCase& c, std::ostream* out) {
    *out << CodeName(c.Code);
}

inline std::string FetchCaseName(const ::testing::TestParamInfo<TFetchCodeCase>& info) {
    // Indexed by the TFetcher value, so the order must follow the enum's.
    static const char* const kFetchers[] = {"Data", "AttachList", "PdfList", "State"};
    return kFetchers[static_cast<int>(info.param.Fetcher)] + CodeName(info.param.Code);
}

} // namespace vorax::test
