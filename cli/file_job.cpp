// The per-file modes of the batch formatter: beside the source, check,
// diff and in place.
#include "cli/file_job.h"

#include <unistd.h>

#include <cerrno>
#include <new>

#include "cli/batch_seam.h"
#include "cli/range_writer.h"
#include "cli/unified_diff.h"
#include "engine/format_run.h"
#include "platform/atomic_file.h"
#include "platform/file_names.h"
#include "platform/file_services.h"
#include "support/printable_text.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

// The end of the line that starts at From, past its line end: CR LF, CR or
// LF, as the diff splits lines.
size_t LineEndAfter(std::string_view text, size_t from) {
    const size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
    return end + 1;
}

bool FormatToText(Formatter& formatter, const std::string& name, std::string& text) {
    LineWriter writer;
    writer.OpenMemory(&text);
    const bool ok = formatter.FormatSourceTo(name, writer);
    return writer.Close() && ok;
}

// --check and --diff: the formatted text against the source bytes as read.
bool CompareWithSource(Formatter& formatter, BatchSeam& seam, const JobContext& context, const std::string& name,
                       FileOutcome& outcome) {
    std::string formatted;
    if (!FormatToText(formatter, name, formatted)) return false;
    std::string source;
    if (!ReadWholeFile(name, source)) {
        seam.Tell({.kind = RunNotice::FileNotFound, .systemError = errno});
        return false;
    }
    outcome.differs = formatted != source;
    if (!outcome.differs) return true;
    const std::string shownName = ReplaceUnprintable(name);
    if (context.options.mode == OutputMode::check) {
        outcome.out = shownName + ":" + std::to_string(FirstDifferingLine(source, formatted)) + ": would reformat\n";
        return true;
    }
    outcome.out = UnifiedDiff(shownName, source, formatted);
    // Into a pipe the source's lines go whole, so that patch can apply them;
    // a terminal gets none of their control bytes.
    if (context.outputIsTerminal) outcome.out = ReplaceUnprintableKeepingLineFeeds(outcome.out);
    return true;
}

// --in-place: the formatted text is written whole first; a file it would
// not change is left alone (no backup, same file). Otherwise the old text
// goes to the backup, and the source is only replaced once that copy is
// safely on disk.
bool ReplaceSource(Formatter& formatter, BatchSeam& seam, const Settings& settings, const std::string& name) {
    const std::string_view ext = Trim(settings.Options.BackupExt.View());
    if (ext.empty()) {
        seam.Tell({RunNotice::BackupExtensionEmpty});
        return false;
    }
    const std::string backup = WithExtension(name, ext);
    if (backup == name) {
        seam.ReportError("source and backup are the same file");
        return false;
    }
    const std::optional<FileOrigin> origin = ReadFileOrigin(name);
    if (!origin) {
        seam.Tell({.kind = RunNotice::FileNotFound, .systemError = errno});
        return false;
    }
    AtomicFile file;
    if (!file.Create(name, Durability::synced, &*origin)) {
        const int error = errno;  // before the name's copy can touch it
        // The target is the source: a directory there is no file to format.
        const RunNotice kind = error == EISDIR ? RunNotice::NotRegularFile : RunNotice::CannotOpenOutput;
        seam.Tell({.kind = kind, .name = name, .systemError = error});
        return false;
    }
    if (!formatter.FormatSourceTo(name, file.Writer()) || seam.Refused()) return false;
    if (file.SameBytesAs(name)) return true;
    if (!CopyFileAtomically(name, backup)) {
        seam.ReportError("cannot write the backup " + backup + "; the source is left unchanged");
        return false;
    }
    if (!file.Commit()) {
        seam.Tell({RunNotice::ErrorWriting, name});
        return false;
    }
    return true;
}

bool RunMode(const JobContext& context, Formatter& formatter, BatchSeam& seam, const PlannedFile& file,
             FileOutcome& outcome) {
    const std::string& path = file.path;
    switch (context.options.mode) {
        case OutputMode::check:
        case OutputMode::diff: return CompareWithSource(formatter, seam, context, path, outcome);
        case OutputMode::inPlace:
            return ReplaceSource(formatter, seam, context.settings.At(file.settings).values.records, path);
        default: return formatter.FormatSource(path);
    }
}

}  // namespace

// Lines are compared whole, so that a change of a line's end alone is a
// change of that line; past the end of the shorter text, the next line is
// the first that differs.
int64_t FirstDifferingLine(std::string_view source, std::string_view formatted) {
    int64_t line = 1;
    for (size_t at = 0;; ++line) {
        const size_t end = LineEndAfter(source, at);
        if (end != LineEndAfter(formatted, at) || source.compare(at, end - at, formatted.substr(at, end - at)) != 0)
            return line;
        at = end;
        if (at == source.size() || at == formatted.size()) return line + 1;
    }
}

FileOutcome RunFileJob(const JobContext& context, const PlannedFile& file) {
    BatchSeam seam(file.label);
    if (context.streamMessages) seam.StreamTo(STDERR_FILENO);
    seam.ShowWarnings(context.options.warnings);
    seam.ShowDialect(context.options.verbose);
    FileOutcome outcome;
    bool ok = false;
    try {
        if (!file.refusal.empty()) {
            seam.ReportError(file.refusal);
        } else {
            const FileSettings& settings = context.settings.At(file.settings);
            Formatter formatter(settings.values.records, *settings.dictionary, seam);
            ApplyRunSettings(settings, formatter);
            RangeWriter ranges(context.options.lines);
            if (!context.options.lines.empty()) formatter.SetLineHandOff(&ranges);
            ok = RunMode(context, formatter, seam, file, outcome);
            if (ok) seam.ReportDialect(formatter.Verdict());
        }
    } catch (const std::bad_alloc&) {
        // What the job had started is gone with it: its temporary file
        // was never given a name.
        seam.ReportError("out of memory");
        ok = false;
    }
    if (!seam.Finish()) ok = false;
    outcome.err = seam.Messages();
    outcome.failed = !ok || seam.Refused();
    return outcome;
}

}  // namespace lorven
