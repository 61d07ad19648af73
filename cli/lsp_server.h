// lorvenfmt --lsp: a language server on standard input and output that
// formats the documents an editor opens, whole or by lines, with the
// settings found for each document's path.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "cli/batch_setup.h"
#include "cli/line_ranges.h"

namespace lorven {

// The path a file:// URI names, percent-decoded; nullopt for other URIs.
std::optional<std::string> PathOfUri(std::string_view uri);

// The position just past the end of Text: its count of line ends and the
// length of its last line in UTF-16 code units (Text is UTF-8).
nlohmann::json EndPosition(std::string_view text);

// The lines an LSP range asks to format, for --lines: a range ending at
// the start of a later line leaves that line out.
LineRange LinesOfRange(const nlohmann::json& range);

class LspServer {
public:
    // Settings has read what every document shares (BatchSettings::Load).
    LspServer(BatchSettings& settings, int in, int out) : settings_(settings), in_(in), out_(out) {}

    // Serves until exit or the end of the input; returns the exit status:
    // 0 for an exit after shutdown, 1 otherwise.
    int Serve();

private:
    // Answers or acts on one message body.
    void Take(const std::string& body);
    void Dispatch(const std::string& method, const nlohmann::json& params, const nlohmann::json* id);
    // A request's result; throws nlohmann::json::exception on bad params.
    nlohmann::json Answer(const std::string& method, const nlohmann::json& params);
    void Notice(const std::string& method, const nlohmann::json& params);
    nlohmann::json Formatting(const nlohmann::json& params, std::optional<LineRange> lines);
    // Formats Text as the document Uri, changing only Lines (all when
    // none); nullopt, logged, when the run was refused.
    std::optional<std::string> Format(const std::string& uri, const std::string& text, std::optional<LineRange> lines);
    // Sends each line of Messages as a log message: those of errors as
    // errors, the rest as warnings.
    void LogMessages(std::string_view messages);
    void Log(int type, const std::string& text);

    void Send(const nlohmann::json& message);
    void Respond(const nlohmann::json& id, nlohmann::json result);
    void RespondError(const nlohmann::json& id, int code, const std::string& text);

    BatchSettings& settings_;
    int in_;
    int out_;
    std::map<std::string, std::string> documents_;  // by URI: the text last sent
    bool initialized_ = false;
    bool shutDown_ = false;
    std::optional<int> exitStatus_;
};

}  // namespace lorven
