// The language server's messages: JSON-RPC 2.0 requests and notifications
// of the Language Server Protocol, each document formatted by the run the
// rest of lorvenfmt uses.
#include "cli/lsp_server.h"

#include <utility>
#include <vector>

#include "cli/batch_run.h"
#include "cli/batch_seam.h"
#include "cli/lsp_protocol.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "support/build_info.h"

namespace lorven {

namespace {
using nlohmann::json;

// JSON-RPC's error codes, and the protocol's own for a server not yet
// initialized.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// window/logMessage's types.
constexpr int kLogError = 1;
constexpr int kLogWarning = 2;

constexpr int kTextDocumentSyncFull = 1;

struct MethodNotFound {};
// Params that are well formed but name no open document or no range.
struct InvalidParams {
    std::string text;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A %XX of a URI decoded; anything else, a lone % included, kept as it is.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// A request's id: a number or a string (null is taken as none).
bool IsId(const json& id) { return id.is_number_integer() || id.is_string(); }

// A request or a notification: no member's type is taken for granted.
bool IsRequest(const json& message) {
    if (!message.is_object()) return false;
    const auto version = message.find("jsonrpc");
    const auto method = message.find("method");
    return version != message.end() && *version == "2.0" && method != message.end() && method->is_string();
}

const std::string& DocumentUri(const json& params) {
    return params.at("textDocument").at("uri").get_ref<const std::string&>();
}
}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    uri.remove_prefix(kScheme.size());
    // file://host/path: the host (empty or localhost on this machine) goes.
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return PercentDecoded(uri.substr(slash));
}

// The protocol's line ends are LF, CR LF and a lone CR.
json EndPosition(std::string_view text) {
    size_t lines = 0;
    size_t units = 0;  // of the line after the last line end
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' || (byte == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++lines;
            units = 0;
        } else if (byte != '\r') {
            if ((byte & 0xC0) != 0x80) ++units;  // each character's first byte
            if ((byte & 0xF8) == 0xF0) ++units;  // four bytes: a surrogate pair
        }
    }
    return {{"line", lines}, {"character", units}};
}

LineRange LinesOfRange(const json& range) {
    const int64_t first = range.at("start").at("line").get<int64_t>() + 1;
    const int64_t endLine = range.at("end").at("line").get<int64_t>() + 1;
    const bool endsAtLineStart = range.at("end").at("character").get<int64_t>() == 0 && endLine > first;
    const int64_t last = endsAtLineStart ? endLine - 1 : endLine;
    if (first < 1 || last < first) throw InvalidParams{"the range ends before it starts"};
    return {first, last};
}

int LspServer::Serve() {
    FrameReader reader(in_);
    std::string body;
    while (!exitStatus_) {
        const FrameResult frame = reader.Next(body);
        if (frame == FrameResult::end) return 1;
        if (frame == FrameResult::badHeader) RespondError(nullptr, kParseError, "Content-Length header missing or bad");
        else Take(body);
    }
    return *exitStatus_;
}

void LspServer::Take(const std::string& body) {
    const json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) return RespondError(nullptr, kParseError, "the message is no JSON");
    const json* id = message.is_object() && message.contains("id") && IsId(message["id"]) ? &message["id"] : nullptr;
    if (!IsRequest(message)) {
        // A response to a request of ours would be ignored; the server sends none.
        if (message.is_object() && (message.contains("result") || message.contains("error"))) return;
        return RespondError(id ? *id : json(nullptr), kInvalidRequest, "not a JSON-RPC 2.0 request");
    }
    const json params = message.value("params", json::object());
    Dispatch(message["method"].get<std::string>(), params, id);
}

void LspServer::Dispatch(const std::string& method, const json& params, const json* id) {
    if (!id) {
        try {
            Notice(method, params);
        } catch (const json::exception& e) {
            Log(kLogError, "lorvenfmt: " + method + ": " + e.what());
        } catch (const InvalidParams& e) {
            Log(kLogError, "lorvenfmt: " + method + ": " + e.text);
        }
        return;
    }
    if (!initialized_ && method != "initialize") return RespondError(*id, kServerNotInitialized, "not initialized");
    if (shutDown_) return RespondError(*id, kInvalidRequest, "the server is shut down");
    try {
        Respond(*id, Answer(method, params));
    } catch (const MethodNotFound&) {
        RespondError(*id, kMethodNotFound, "unknown method " + method);
    } catch (const InvalidParams& e) {
        RespondError(*id, kInvalidParams, e.text);
    } catch (const json::exception& e) {
        RespondError(*id, kInvalidParams, e.what());
    }
}

json LspServer::Answer(const std::string& method, const json& params) {
    if (method == "initialize") {
        initialized_ = true;
        const json capabilities = {{"textDocumentSync", kTextDocumentSyncFull},
                                   {"documentFormattingProvider", true},
                                   {"documentRangeFormattingProvider", true}};
        return {{"capabilities", capabilities}, {"serverInfo", {{"name", "lorvenfmt"}, {"version", kVersion}}}};
    }
    if (method == "textDocument/formatting") return Formatting(params, std::nullopt);
    if (method == "textDocument/rangeFormatting") return Formatting(params, LinesOfRange(params.at("range")));
    if (method == "shutdown") {
        shutDown_ = true;
        return nullptr;
    }
    throw MethodNotFound{};
}

// Notifications of other methods ($/cancelRequest, $/setTrace and the
// like) are ignored, as the protocol allows.
void LspServer::Notice(const std::string& method, const json& params) {
    if (method == "exit") exitStatus_ = shutDown_ ? 0 : 1;
    else if (method == "textDocument/didOpen")
        documents_[DocumentUri(params)] = params.at("textDocument").at("text").get<std::string>();
    else if (method == "textDocument/didChange") {
        const json& changes = params.at("contentChanges");
        // Full sync: each change is the whole text, the last one the latest.
        if (!changes.empty()) documents_[DocumentUri(params)] = changes.back().at("text").get<std::string>();
    } else if (method == "textDocument/didClose") documents_.erase(DocumentUri(params));
}

// The edits are one edit of the whole document, or none when the run
// changes nothing: a diff of lines would save bytes but not be surer.
json LspServer::Formatting(const json& params, std::optional<LineRange> lines) {
    const std::string& uri = DocumentUri(params);
    const auto document = documents_.find(uri);
    if (document == documents_.end()) throw InvalidParams{"the document is not open: " + uri};
    const std::string& text = document->second;
    const std::optional<std::string> formatted = Format(uri, text, lines);
    if (!formatted) return nullptr;
    if (*formatted == text) return json::array();
    const json range = {{"start", {{"line", 0}, {"character", 0}}}, {"end", EndPosition(text)}};
    return json::array({{{"range", range}, {"newText", *formatted}}});
}

std::optional<std::string> LspServer::Format(const std::string& uri, const std::string& text,
                                             std::optional<LineRange> lines) {
    const std::optional<std::string> path = PathOfUri(uri);
    std::string error;
    const std::optional<size_t> index = settings_.ForDirectory(path ? DirectoryOf(*path) : std::string(), error);
    std::string messages;
    const bool loaded = index && settings_.LoadDictionaries(messages);
    if (!index) messages = ErrorLine(error);
    LogMessages(messages);
    if (!loaded) return std::nullopt;
    BatchSeam seam(path.value_or(uri));
    std::string formatted;
    LineWriter out;
    out.OpenMemory(&formatted);
    const std::vector<LineRange> ranges = lines ? std::vector<LineRange>{*lines} : std::vector<LineRange>{};
    bool ok = FormatText(settings_.At(*index), ranges, text, path.value_or(uri), seam, out);
    ok = out.Close() && ok;
    seam.Finish();
    LogMessages(seam.Messages());
    if (!ok || seam.Refused()) return std::nullopt;
    return formatted;
}

// Errors are the lines the batch formatter begins with its own name.
void LspServer::LogMessages(std::string_view messages) {
    constexpr std::string_view kErrorHead = "lorvenfmt: ";
    while (!messages.empty()) {
        const size_t lf = messages.find('\n');
        const std::string_view line = messages.substr(0, lf);
        if (!line.empty())
            Log(line.substr(0, kErrorHead.size()) == kErrorHead ? kLogError : kLogWarning, std::string(line));
        messages.remove_prefix(lf == std::string_view::npos ? messages.size() : lf + 1);
    }
}

void LspServer::Log(int type, const std::string& text) {
    Send({{"jsonrpc", "2.0"}, {"method", "window/logMessage"}, {"params", {{"type", type}, {"message", text}}}});
}

// Bytes that are no UTF-8 (a source in code page 437) are sent as U+FFFD
// rather than stop the server.
void LspServer::Send(const json& message) {
    WriteAll(out_, Framed(message.dump(-1, ' ', false, json::error_handler_t::replace)));
}

void LspServer::Respond(const json& id, json result) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void LspServer::RespondError(const json& id, int code, const std::string& text) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", text}}}});
}

}  // namespace lorven
