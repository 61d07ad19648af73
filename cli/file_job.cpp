// The per-file modes of the batch formatter: beside the source, check,
// diff and in place.
#include "cli/file_job.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <new>

#include "cli/batch_seam.h"
#include "cli/range_writer.h"
#include "cli/unified_diff.h"
#include "engine/format_run.h"
#include "platform/atomic_file.h"
#include "platform/file_names.h"
#include "support/printable_text.h"
#include "support/string_utils.h"

namespace lorven {

namespace {

bool ReadFileBytes(const std::string& name, std::string& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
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
    if (!ReadFileBytes(name, source)) {
        seam.Tell({RunNotice::FileNotFound});
        return false;
    }
    outcome.differs = formatted != source;
    if (!outcome.differs) return true;
    const std::string shownName = ReplaceUnprintable(name);
    if (context.options.mode == OutputMode::check) {
        outcome.out = shownName + "\n";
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
bool ReplaceSource(Formatter& formatter, BatchSeam& seam, const JobContext& context, const std::string& name) {
    const std::string_view ext = Trim(context.settings.Options.BackupExt.View());
    if (ext.empty()) {
        seam.Tell({RunNotice::BackupExtensionEmpty});
        return false;
    }
    const std::string backup = WithExtension(name, ext);
    if (backup == name) {
        seam.ReportError("Backup and source files must be different. " + backup);
        return false;
    }
    const std::optional<FileOrigin> origin = ReadFileOrigin(name);
    if (!origin) {
        seam.Tell({RunNotice::FileNotFound});
        return false;
    }
    AtomicFile file;
    if (!file.Create(name, Durability::synced, &*origin)) {
        const int error = errno;  // before the name's copy can touch it
        seam.Tell({.kind = RunNotice::CannotOpenOutput, .name = name, .systemError = error});
        return false;
    }
    if (!formatter.FormatSourceTo(name, file.Writer()) || seam.Refused()) return false;
    if (file.SameBytesAs(name)) return true;
    if (!CopyFileAtomically(name, backup)) {
        seam.ReportError("Cannot write backup file " + backup + "; source left unchanged.");
        return false;
    }
    if (!file.Commit()) {
        seam.Tell({RunNotice::ErrorWriting, name});
        return false;
    }
    return true;
}

bool RunMode(const JobContext& context, Formatter& formatter, BatchSeam& seam, const std::string& path,
             FileOutcome& outcome) {
    switch (context.options.mode) {
        case OutputMode::check:
        case OutputMode::diff: return CompareWithSource(formatter, seam, context, path, outcome);
        case OutputMode::inPlace: return ReplaceSource(formatter, seam, context, path);
        default: return formatter.FormatSource(path);
    }
}

}  // namespace

FileOutcome RunFileJob(const JobContext& context, const PlannedFile& file) {
    BatchSeam seam(file.label);
    if (context.streamMessages) seam.StreamTo(STDERR_FILENO);
    FileOutcome outcome;
    bool ok = false;
    try {
        if (!file.refusal.empty()) {
            seam.ReportError(file.refusal);
        } else {
            Formatter formatter(context.settings, context.dictionary, seam);
            formatter.SetLineEndMode(context.options.eol);
            RangeWriter ranges(context.options.lines);
            if (!context.options.lines.empty()) formatter.SetLineHandOff(&ranges);
            ok = RunMode(context, formatter, seam, file.path, outcome);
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
