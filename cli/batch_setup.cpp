// Loading of the settings and the dictionary for a lorvenfmt call.
#include "cli/batch_setup.h"

#include <fstream>
#include <vector>

#include "cli/batch_seam.h"
#include "platform/file_services.h"
#include "settings/parameter_file.h"
#include "settings/run_options.h"

namespace lorven {

bool LoadBatchSettings(const Options& options, const ProgramFiles& files, Settings& settings, std::string& error) {
    if (options.settingsFile.empty()) {
        LoadParameters(settings, files.IniFileName());
        return true;
    }
    std::ifstream in(options.settingsFile, std::ios::binary);
    std::vector<uint8_t> bytes(kParameterFileSize);
    in.read(reinterpret_cast<char*>(bytes.data()), kParameterFileSize);
    if (!in && in.gcount() == 0) {
        error = "cannot read settings file " + options.settingsFile;
        return false;
    }
    if (!UnpackParameters(settings, bytes.data(), static_cast<size_t>(in.gcount()))) {
        error = options.settingsFile + " is not a settings file";
        return false;
    }
    return true;
}

std::string BatchDictionaryName(const Options& options, const ProgramFiles& files) {
    return options.dictionaryFile.empty() ? files.CapFileName() : options.dictionaryFile;
}

bool LoadBatchDictionary(const Options& options, const Settings& settings, CapDictionary& dictionary,
                         const std::string& name, std::string& messages) {
    dictionary.SetReadOnly(true);
    if (MakeRunOptions(settings).CapitalsBy == CaseSource::rules) return true;
    BatchSeam seam(name);
    if (!options.dictionaryFile.empty() && !FileExists(name)) {
        seam.ReportError("Cannot read the dictionary file.");
        messages = seam.Messages();
        return false;
    }
    const bool loaded = dictionary.Load(seam);
    messages = seam.Messages();
    return loaded && !dictionary.Overflowed() && !seam.Refused();
}

}  // namespace lorven
