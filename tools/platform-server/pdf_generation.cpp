/*
 * Serves the two recommendation-PDF endpoints. It keeps one run record per project and type under
 * project["generation"][type] in the shared state document. Create checks that no run is pending
 * and the interval has passed, deletes the previous run's stored file, and records requestedMs,
 * readyMs and an empty fileKey. Complete, once readyMs has passed, writes a PDF from MakeSimplePdf
 * on the first call, registers it in "files" under a new key and answers that key; later calls
 * give the same key. Both take the state lock and begin with Check.
 */
#include "pdf_generation.h"

#include "project_access.h"
#include "server_context.h"

#include "base/files.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace vorax {

namespace {

// The order follows TRefusalCodes: missing parameters -1, unknown task -4, unknown project -2,
// other task -2, wrong pass -3.
const TRefusalCodes kPdfCodes = {"-1", "-4", "-2", "-2", "-3"};

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Formats in local time, using the POSIX localtime_r.
std::string TimeText(std::int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Rounds up to whole minutes with a minimum of 1: 60000 ms gives 1, 60001 ms gives 2, 0 gives 1.
std::string Minutes(std::int64_t ms) {
    return std::to_string(std::max<std::int64_t>(1, (ms + 59999) / 60000));
}

// Shared checks of both endpoints; fills `kind` with "0" or "1".
std::string Check(TServerContext& context, const httplib::Request& req, TProjectLookup& found, std::string& kind) {
    found = LookupProject(context.State, req, true);
    kind = Param(req, "type");
    // The type is checked only after the lookup succeeded, so a lookup refusal takes precedence
    // over a bad type.
    if (found.Refusal == TRefusal::None && kind != "0" && kind != "1")
        found.Refusal = TRefusal::MissingParams;
    if (found.Refusal != TRefusal::None)
        return found.Code(kPdfCodes);
    // A task without a template answers -5 before any project data is looked at.
    if (found.Task->value("templateFile", "").empty())
        return "-5";
    return "1";
}

void Create(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found;
    std::string kind;
    std::string code = Check(context, req, found, kind);
    // Create prefixes its codes with "state=", while Complete answers bare codes.
    if (code != "1")
        return Answer(res, "state=" + code);
    nlohmann::json& project = *found.Project;
    // -8 means the project has no saved data file yet.
    if (project.value("dataFile", "").empty())
        return Answer(res, "state=-8");
    const nlohmann::json& settings = context.State.Doc()["settings"];
    std::int64_t interval = settings.value("pdfIntervalMs", 60000);
    std::int64_t now = NowMs();
    // operator[] creates a null entry on the first request. That is not an object, so the first
    // request skips the pending and interval checks.
    nlohmann::json& run = project["generation"][kind];
    if (run.is_object()) {
        std::int64_t requested = run.value("requestedMs", std::int64_t(0));
        // While a run is pending the answer is -7, with the request time and the full interval in
        // minutes.
        if (now < run.value("readyMs", std::int64_t(0)))
            return Answer(res, "state=-7;date=" + TimeText(requested) + ";outtime=" + Minutes(interval));
        // Example: interval 60000, request at T, now T+20000. This answers -6 with outtime
        // Minutes(40000) = 1.
        if (now < requested + interval)
            return Answer(res,
                          "state=-6;date=" + TimeText(requested) + ";outtime=" + Minutes(requested + interval - now));
        // The previous run's stored file and its "files" entry are removed before a new run is
        // recorded.
        std::string oldKey = run.value("fileKey", "");
        context.State.RemoveStored(
            context.State.Doc()["files"].value(oldKey, nlohmann::json::object()).value("stored", ""));
        context.State.Doc()["files"].erase(oldKey);
    }
    // readyMs is now plus settings pdfDelayMs (default 5000). fileKey stays empty until Complete
    // fills it.
    run = {{"requestedMs", now}, {"readyMs", now + settings.value("pdfDelayMs", std::int64_t(5000))}, {"fileKey", ""}};
    context.State.Save();
    // Here outtime is the whole interval until the next request is allowed.
    Answer(res, "state=1;date=" + TimeText(now) + ";outtime=" + Minutes(interval));
}

void Complete(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    auto lock = context.State.Lock();
    TProjectLookup found;
    std::string kind;
    std::string code = Check(context, req, found, kind);
    if (code != "1")
        return Answer(res, code);
    nlohmann::json& project = *found.Project;
    auto generation = project.find("generation");
    // Having no run for this type answers -5, the same code as a missing template.
    if (generation == project.end() || !generation->contains(kind))
        return Answer(res, "-5");
    nlohmann::json& run = (*generation)[kind];
    if (NowMs() < run.value("readyMs", std::int64_t(0)))
        return Answer(res, "-7");
    std::string key = run.value("fileKey", "");
    // Only the first Complete after readyMs writes a file. The key stays the same until Create
    // replaces the run.
    if (key.empty()) {
        key = TServerState::NewFileKey();
        std::string stored = context.State.NewStoredName(".pdf");
        std::string title = kind == "1" ? "Recommendation (final)" : "Recommendation (preview)";
        WriteFileAtomic(context.State.StoredPath(stored),
                        MakeSimplePdf(title, "Project " + project.value("askNo", "") + ", " + TimeText(NowMs())));
        // The entry is registered only after the file has been written, and it is saved together
        // with fileKey.
        context.State.Doc()["files"][key] = {{"stored", stored}, {"kind", "recommendation"}, {"name", ""}};
        run["fileKey"] = key;
        context.State.Save();
    }
    Answer(res, "1;scguid=" + key);
}

} // namespace

// Builds five objects numbered 1 to 5: catalog, page tree, one A4 page, a Helvetica font and the
// content stream. It records each object's byte offset for the cross-reference table. The title
// and line go inside PDF (...) string literals exactly as given.
std::string MakeSimplePdf(const std::string& title, const std::string& line) {
    // /Length below is the byte size of this text, which excludes the newlines around it.
    std::string stream = "BT /F1 18 Tf 72 760 Td (" + title + ") Tj 0 -30 Td /F1 12 Tf (" + line + ") Tj ET";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before "N 0 obj" is appended, because that is where an xref entry
        // must point.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    std::size_t xref = pdf.size();
    // The table has objects.size() + 1 entries; entry 0 is the fixed free-list head.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        // Each entry is exactly 20 bytes: a 10-digit offset, a space, "00000", a space, "n", a
        // space and a newline.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // startxref carries the byte offset of the "xref" keyword, captured before that keyword was
    // appended.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

void RegisterPdfGeneration(httplib::Server& server, TServerContext& context) {
    server.Get("/daomodule/createpdffile.action", Bind(context, Create));
    server.Get("/daomodule/xmcomplete.action", Bind(context, Complete));
}

} // namespace vorax
