// Reading and writing the parameter file byte for byte.
#include "settings/parameter_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/atomic_file.h"
#include "support/string_utils.h"

namespace lorven {

namespace {
// Turns the settings records into their stored image and back by copying raw bytes at fixed
// offsets: masks at 4, capitalization rules at 20, options at 25, whose 24 bytes end at 49. Saving
// takes the masks and not the punctuation table, so changed table flags must be packed into the
// masks first. Loading goes the other way, then bounds the values and rebuilds the table flags
// from the masks.
constexpr size_t kMasksAt = 4, kCapRulesAt = 20, kOptionsAt = 25;
// The record has six bytes; the one left out is the high byte of DirectivesReserved.
constexpr size_t kCapRulesStored = 5;

template <int N>
void ClampString(PackedString<N>& s) {
    if (s.Length > N) s.Length = N;
}

bool IsDigitText(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Values the dialogs never produce are brought back within their fields'
// bounds, so nothing later reads past a field or works with a nonsense value.
void SanitizeParameters(Settings& s) {
    const TOptionsData defaults = DefaultOptions();
    TOptionsData& o = s.Options;
    ClampString(o.SaveExt);
    ClampString(o.BackupExt);
    ClampString(o.IndentSpaces);
    ClampString(o.LineLength);
    ClampString(o.FillerText);
    if (!IsDigitText(o.IndentSpaces.View())) o.IndentSpaces = defaults.IndentSpaces;
    const int32_t length = StrToIntDef(o.LineLength.View());
    if (length < 5 || length > 127) o.LineLength = defaults.LineLength;
    const TCapRulesData rules = DefaultCapRules();
    if (s.CapRules.ReservedWordCase > 3) s.CapRules.ReservedWordCase = rules.ReservedWordCase;
    if (s.CapRules.IdentifierCase > 3) s.CapRules.IdentifierCase = rules.IdentifierCase;
}
}  // namespace

ParameterBytes PackParameters(const Settings& settings) {
    ParameterBytes bytes{};
    std::memcpy(bytes.data(), ParameterVersion, 4);
    std::memcpy(bytes.data() + kMasksAt, &settings.Masks, sizeof settings.Masks);
    std::memcpy(bytes.data() + kCapRulesAt, &settings.CapRules, kCapRulesStored);
    std::memcpy(bytes.data() + kOptionsAt, &settings.Options, sizeof settings.Options);
    return bytes;
}

bool UnpackParameters(Settings& settings, const uint8_t* bytes, size_t count) {
    if (count < 4 || std::memcmp(bytes, ParameterVersion, 4) != 0) return false;
    // Copies only as much of a field as the input reaches: with a count of 22, the masks and
    // ReservedWordCase are taken and the options keep their values. The test on count also keeps
    // the unsigned subtraction from wrapping.
    auto take = [&](void* field, size_t at, size_t size) {
        if (count > at) std::memcpy(field, bytes + at, std::min(size, count - at));
    };
    take(&settings.Masks, kMasksAt, sizeof settings.Masks);
    take(&settings.CapRules, kCapRulesAt, kCapRulesStored);
    take(&settings.Options, kOptionsAt, sizeof settings.Options);
    SanitizeParameters(settings);
    settings.UnpackPunctuationMasks();
    return true;
}

void LoadParameters(Settings& settings, const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return;
    std::vector<uint8_t> bytes(kParameterFileSize);
    in.read(reinterpret_cast<char*>(bytes.data()), kParameterFileSize);
    // The count really read, not the buffer's size: the zeros after a short file's bytes would
    // otherwise be taken as stored values.
    UnpackParameters(settings, bytes.data(), static_cast<size_t>(in.gcount()));
}

void SaveParameters(const Settings& settings, const std::string& fileName, UserSeam& user) {
    AtomicFile file;
    bool saved = file.Create(fileName, Durability::synced);
    if (saved) {
        const ParameterBytes bytes = PackParameters(settings);
        // The size is given because the image holds zero bytes, where a plain C string would end.
        file.Writer().WriteRaw(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        saved = file.Commit();
    }
    // A full disk shows at the commit, not at the creation.
    if (!saved) user.Tell({RunNotice::ParametersNotSaved});
}

}  // namespace lorven
