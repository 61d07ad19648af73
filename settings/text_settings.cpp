// Reading and writing lorven.toml: one table of keys, each with its check
// (as the desktop's dialogs check the same field) and its printed form.
#include "settings/text_settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/file_services.h"
#include "settings/run_options.h"
#include "support/printable_text.h"

namespace lorven {

namespace {

// Turns TOML text or a single command line assignment into changes on a SettingsInForce, and
// prints such settings back as TOML. Both inputs go through ParseTable and then a TableReader,
// which looks up each top-level key in kKeys, calls its reader and notes the origin; the
// punctuation table takes its own path through ReadSymbol. The first problem stops the reading
// with an error, and what was set before it stays set. Sources may be applied one after another
// over the same settings, the later one winning key by key. Printing walks the same kKeys, so a
// key's reader and writer must agree on its form.
constexpr const char* kPunctuationTable = "punctuation";
// kCaseUpper .. kCaseIgnore.
constexpr std::array<const char*, 4> kCaseNames = {"upper", "lower", "cap", "ignore"};
// In the order of LineEndMode.
constexpr std::array<const char*, 3> kLineEndNames = {"keep", "crlf", "lf"};
// In the order of Layout.
constexpr std::array<const char*, 2> kLayoutNames = {"classic", "standard"};

// Where the keys being read come from.
struct Source {
    std::string name;           // the file, or "-C", for messages
    std::string baseDirectory;  // relative names are taken from here
    std::string origin;         // noted for each key read
    int64_t line = 0;           // every message's line; 0: the key's own
};

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where plain char is signed, a UTF-8 byte would compare as negative and be escaped as a
        // control character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // An escape is six characters and the terminator, seven bytes in all.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Takes a TOML boolean alone: value_exact does no conversion, so 1 or "true" gives nullopt.
std::optional<bool> BoolOf(const toml::node& node) { return node.value_exact<bool>(); }

// Both bounds are inclusive. A float is refused even when it is whole, so 3.0 does not pass for 3.
std::optional<int64_t> IntegerIn(const toml::node& node, int64_t low, int64_t high) {
    const std::optional<int64_t> n = node.value_exact<int64_t>();
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
}

// The index of the node's string among Names.
template <size_t N>
std::optional<size_t> ChoiceOf(const toml::node& node, const std::array<const char*, N>& names) {
    const std::optional<std::string_view> text = node.value_exact<std::string_view>();
    if (!text) return std::nullopt;
    // The comparison is exact, letter case included: "Upper" does not match "upper".
    const auto at = std::find(names.begin(), names.end(), *text);
    if (at == names.end()) return std::nullopt;
    return static_cast<size_t>(at - names.begin());
}

// Sets Field, an enum in the order of Names, from the node's string; what
// the key takes when the string is none of them.
template <typename Enum, size_t N>
const char* TakeChoice(const toml::node& node, const std::array<const char*, N>& names, const char* takes,
                       Enum& field) {
    const std::optional<size_t> choice = ChoiceOf(node, names);
    if (!choice) return takes;
    // The index becomes the enum value directly, so reordering either the names or the enum
    // changes what a settings file means. On a wrong string the function has already returned and
    // the field keeps its value.
    field = static_cast<Enum>(*choice);
    return nullptr;
}

template <typename Enum, size_t N>
std::string QuotedChoice(const std::array<const char*, N>& names, Enum value) {
    // The reverse of TakeChoice, with no bounds check: the value must have a place in the names.
    return Quoted(names[static_cast<size_t>(value)]);
}

// An extension: a dot and one to three characters a file name takes
// anywhere. The dialog asks for three letters; the wider set keeps every
// extension a parameter file written by hand may hold ("$" among them)
// expressible, and any case, since file systems here tell cases apart.
bool IsExtension(std::string_view text) {
    auto allowed = [](char c) {
        // The view's length leaves out the literal's terminator, so a zero byte is not among the
        // allowed characters.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("$_-~!#").find(c) != std::string_view::npos;
    };
    // The size counts the dot: ".pas" (4) passes, while "." (1), ".pasx" (5) and "pas" (no dot)
    // fail.
    return text.size() >= 2 && text.size() <= 4 && text[0] == '.' && std::all_of(text.begin() + 1, text.end(), allowed);
}

// The filler: one printable ASCII character as a string, or a byte of
// code page 437 from 32 to 255 as a number, since TOML text is UTF-8 and a
// line of box-drawing bytes must be expressible too.
std::optional<char> FillerOf(const toml::node& node) {
    if (const std::optional<std::string_view> text = node.value_exact<std::string_view>()) {
        // The size is in bytes, so a non-ASCII character, two or more bytes in UTF-8, is refused
        // here and has to be given as a number.
        if (text->size() != 1 || (*text)[0] < 0x20 || (*text)[0] > 0x7E) return std::nullopt;
        return (*text)[0];
    }
    const std::optional<int64_t> byte = IntegerIn(node, 0x20, 0xFF);
    // 127 lies inside the range but is refused, just as the string form stops at 0x7E.
    if (!byte || *byte == 0x7F) return std::nullopt;
    // Values above 127 keep their bit pattern: 196 is stored as the byte 0xC4.
    return static_cast<char>(*byte);
}

// Changes one bit and leaves the others, since spacing (1) and capitalization (2) share the Adjust
// word: with Adjust at 3, turning bit 2 off gives 3 & ~2 = 1. The cast is needed because the
// arithmetic is done in int.
void SetAdjustBit(SettingsInForce& s, uint16_t bit, bool on) {
    uint16_t& adjust = s.records.Options.Adjust;
    adjust = static_cast<uint16_t>(on ? adjust | bit : adjust & ~bit);
}

const char* Flag(bool on) { return on ? "true" : "false"; }

// A key's reader sets its value from the node and returns nullptr, or
// returns what the key takes; its writer gives the value as TOML.
struct Key {
    // Also the key under which origins are stored and looked up, so it must be unique in the
    // table.
    const char* name;
    // True for the values kept in the records; TakeParameterSettings marks the origin of just
    // these. False for dictionary, eol and layout, which are fields of SettingsInForce itself.
    bool inParameterFile;
    // The returned text continues a message after the word "takes", so it is worded as a noun
    // phrase.
    const char* (*read)(const toml::node& value, const Source& source, SettingsInForce& into);
    // Keys held in the records print from the run options made of them; the other three print from
    // the settings.
    std::string (*write)(const SettingsInForce& settings, const RunOptions& run);
};

// The order here is the order of the printed file and has no effect on reading. The array size
// must match the number of entries: a slot left over would have a null name, which ReadKey's
// comparison cannot take.
const std::array<Key, 15> kKeys = {{
    {"indent", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto n = IntegerIn(v, 0, 9);
         if (!n) return "a whole number from 0 to 9";
         // The record holds the number as text, while the writer prints the number the run options
         // carry.
         s.records.Options.IndentSpaces.Set(std::to_string(*n));
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return std::to_string(r.IndentStep); }},
    {"line_length", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto n = IntegerIn(v, 5, 127);
         if (!n) return "a whole number from 5 to 127";
         s.records.Options.LineLength.Set(std::to_string(*n));
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return std::to_string(r.SeparatorLength); }},
    {"separator_filler", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto c = FillerOf(v);
         if (!c) return "one printable ASCII character, or a code page 437 byte from 32 to 255";
         s.records.Options.FillerText.Set(std::string(1, *c));
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) {
         const auto byte = static_cast<unsigned char>(r.FillerChar);
         // Follows the two forms FillerOf reads: '-' prints as the string "-", the byte 0xC4 as
         // the number 196, since alone it would not be valid UTF-8.
         return byte < 0x7F ? Quoted(std::string(1, r.FillerChar)) : std::to_string(byte);
     }},
    {"separator_lines", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto on = BoolOf(v);
         if (!on) return "true or false";
         s.records.Options.BreakLines = *on ? 1 : 0;
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return std::string(Flag(r.BreakLines)); }},
    {"spacing", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto on = BoolOf(v);
         if (!on) return "true or false";
         SetAdjustBit(s, 1, *on);
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return std::string(Flag(r.SpacingAdjust)); }},
    {"capitalization", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto on = BoolOf(v);
         if (!on) return "true or false";
         SetAdjustBit(s, 2, *on);
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return std::string(Flag(r.CapsAdjust)); }},
    {"case_from", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         // The order matters for the next step, where index 1 means rules; the message below lists
         // the two the other way round.
         const auto choice = ChoiceOf(v, std::array<const char*, 2>{"dictionary", "rules"});
         if (!choice) return "\"rules\" or \"dictionary\"";
         s.records.Options.CapitalsBy = *choice == 1 ? kCapitalsByRules : kCapitalsByTable;
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) {
         return Quoted(r.CapitalsBy == CaseSource::rules ? "rules" : "dictionary");
     }},
    {"reserved_word_case", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto choice = ChoiceOf(v, kCaseNames);
         if (!choice) return "\"upper\", \"lower\", \"cap\" or \"ignore\"";
         // The index is itself the stored rule, from 0 for "upper" to 3 for "ignore".
         s.records.CapRules.ReservedWordCase = static_cast<uint16_t>(*choice);
         return nullptr;
     },
     // A rule past the last one leaves words alone, as "ignore" does.
     [](const SettingsInForce&, const RunOptions& r) {
         return Quoted(kCaseNames[std::min<size_t>(r.Rules.ReservedWordCase, 3)]);
     }},
    {"identifier_case", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto choice = ChoiceOf(v, kCaseNames);
         if (!choice) return "\"upper\", \"lower\", \"cap\" or \"ignore\"";
         s.records.CapRules.IdentifierCase = static_cast<uint16_t>(*choice);
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) {
         // Clamped as for reserved words: a stored 9 prints as "ignore" instead of indexing past
         // the names.
         return Quoted(kCaseNames[std::min<size_t>(r.Rules.IdentifierCase, 3)]);
     }},
    {"directives_are_reserved", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto on = BoolOf(v);
         if (!on) return "true or false";
         s.records.CapRules.DirectivesReserved = *on ? 1 : 0;
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return std::string(Flag(r.Rules.DirectivesReserved)); }},
    {"save_extension", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto text = v.value_exact<std::string_view>();
         if (!text || !IsExtension(*text)) return "a dot and one to three letters, digits or $ _ - ~ ! #";
         s.records.Options.SaveExt.Set(*text);
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return Quoted(r.RunSaveExt); }},
    {"backup_extension", true,
     [](const toml::node& v, const Source&, SettingsInForce& s) -> const char* {
         const auto text = v.value_exact<std::string_view>();
         if (!text || !IsExtension(*text)) return "a dot and one to three letters, digits or $ _ - ~ ! #";
         s.records.Options.BackupExt.Set(*text);
         return nullptr;
     },
     [](const SettingsInForce&, const RunOptions& r) { return Quoted(r.RunBackupExt); }},
    {"dictionary", false,
     [](const toml::node& v, const Source& source, SettingsInForce& s) -> const char* {
         const auto text = v.value_exact<std::string_view>();
         if (!text || text->empty()) return "a file name";
         // A name is joined to the base directory only when it has no leading slash and a base is
         // known. With base "/p/src", "words.dic" goes to AbsolutePath as "/p/src/words.dic"; with
         // an empty base the name is kept as written.
         const bool relative = text->front() != '/' && !source.baseDirectory.empty();
         s.dictionary = relative ? AbsolutePath(source.baseDirectory + "/" + std::string(*text)) : std::string(*text);
         return nullptr;
     },
     [](const SettingsInForce& s, const RunOptions&) { return Quoted(s.dictionary); }},
    {"eol", false,
     [](const toml::node& v, const Source&, SettingsInForce& s) {
         return TakeChoice(v, kLineEndNames, "\"keep\", \"crlf\" or \"lf\"", s.eol);
     },
     [](const SettingsInForce& s, const RunOptions&) { return QuotedChoice(kLineEndNames, s.eol); }},
    {"layout", false,
     [](const toml::node& v, const Source&, SettingsInForce& s) {
         return TakeChoice(v, kLayoutNames, "\"classic\" or \"standard\"", s.layout);
     },
     [](const SettingsInForce& s, const RunOptions&) { return QuotedChoice(kLayoutNames, s.layout); }},
}};

// The one place that spells a symbol's origin key, such as "punctuation.;". Reading, parameter
// files and printing all use it, so an origin noted by one is found by the other.
std::string PunctuationKey(std::string_view symbol) {
    return std::string(kPunctuationTable) + "." + std::string(symbol);
}

// The value as the user wrote it, for messages.
std::string Shown(const toml::node& node) {
    // Tables and arrays are named by kind, which keeps their whole content out of a one-line
    // message.
    if (node.is_table()) return "a table";
    if (node.is_array()) return "an array";
    std::ostringstream out;
    node.visit([&](const auto& value) { out << value; });
    return ReplaceUnprintable(out.str());
}

// Applies one parsed table to the settings. It holds only references, so the source, settings and
// error string must outlive it; both callers use it as a temporary within one statement.
class TableReader {
public:
    TableReader(const Source& source, SettingsInForce& into, std::string& error)
        : source_(source), into_(into), error_(error) {}

    bool Read(const toml::table& table) {
        // A toml::table iterates in key order, not file order, so with two wrong keys the one
        // reported is the first by name, not by line.
        for (const auto& [key, value] : table) {
            // A dotted key such as punctuation.";" arrives here as the same table that a
            // [punctuation] header makes.
            if (key.str() == kPunctuationTable) {
                if (!ReadPunctuation(key, value)) return false;
            } else if (!ReadKey(key, value)) {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadKey(const toml::key& key, const toml::node& value) {
        const auto at = std::find_if(kKeys.begin(), kKeys.end(), [&](const Key& k) { return key.str() == k.name; });
        if (at == kKeys.end()) return Fail(key.source(), "unknown key '" + std::string(key.str()) + "'");
        // A null result means the value was taken. Otherwise the message is put together from the
        // key, what it takes and what was found: "indent takes a whole number from 0 to 9, not
        // 12".
        if (const char* takes = at->read(value, source_, into_))
            return Fail(value.source(), key.str(), std::string("takes ") + takes + ", not " + Shown(value));
        // Noted only after the value passed, and over an earlier origin, so the last source to set
        // a key is the one named.
        into_.origins[at->name] = source_.origin;
        return true;
    }

    bool ReadPunctuation(const toml::key& key, const toml::node& value) {
        const toml::table* symbols = value.as_table();
        if (!symbols) return Fail(value.source(), key.str(), "must be a table of symbols");
        for (const auto& [symbol, entry] : *symbols)
            if (!ReadSymbol(symbol, entry)) return false;
        // Runs once, after the last symbol's entry is set. A failing symbol returns before this,
        // so after a false result the entries may have changed without the masks being packed
        // again.
        into_.records.PackPunctuationMasks();
        return true;
    }

    // '";" = { before = false, after = true }'; a side left out keeps its value.
    bool ReadSymbol(const toml::key& symbol, const toml::node& entry) {
        auto& table = into_.records.PunctuationTable;
        // The symbols are a fixed set: an entry is found and changed, and a new one is never
        // added.
        const auto at =
            std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.Symbol.View() == symbol.str(); });
        const std::string name = PunctuationKey(symbol.str());
        if (at == table.end()) return Fail(symbol.source(), "unknown punctuation symbol '" + name + "'");
        const toml::table* sides = entry.as_table();
        if (!sides) return Fail(entry.source(), name, "takes { before = true|false, after = true|false }");
        for (const auto& [side, flag] : *sides) {
            if (side.str() != "before" && side.str() != "after")
                return Fail(side.source(), "unknown key '" + std::string(side.str()) + "' in " + name);
            const std::optional<bool> on = BoolOf(flag);
            if (!on) return Fail(flag.source(), name + "." + std::string(side.str()), "takes true or false");
            (side.str() == "before" ? at->Before : at->After) = static_cast<uint8_t>(*on ? 1 : 0);
        }
        // The origin is kept per symbol, not per side: { after = true } marks the whole symbol as
        // coming from this source, although its before value may be from an earlier one.
        into_.origins[name] = source_.origin;
        return true;
    }

    bool Fail(const toml::source_region& where, std::string_view key, const std::string& message) {
        return Fail(where, std::string(key) + " " + message);
    }
    bool Fail(const toml::source_region& where, const std::string& message) {
        const int64_t line = source_.line != 0 ? source_.line : static_cast<int64_t>(where.begin.line);
        error_ = source_.name + ":" + std::to_string(line) + ": " + message;
        // Returned so that callers can set the error and leave in one statement.
        return false;
    }

    const Source& source_;
    SettingsInForce& into_;
    std::string& error_;
};

// Turns the parser's exception into an error string and nullopt, with the line chosen by the same
// rule as in Fail.
std::optional<toml::table> ParseTable(std::string_view text, const Source& source, std::string& error) {
    try {
        return toml::parse(text, source.name);
    } catch (const toml::parse_error& e) {
        const int64_t line = source.line != 0 ? source.line : static_cast<int64_t>(e.source().begin.line);
        error = source.name + ":" + std::to_string(line) + ": " + std::string(e.description());
        return std::nullopt;
    }
}

// The '=' that ends the key: the first outside a quoted key.
size_t AssignmentAt(std::string_view assignment) {
    char quote = 0;
    for (size_t i = 0; i < assignment.size(); ++i) {
        const char c = assignment[i];
        // Inside quotes only the same quote character ends them, so the other kind and '=' are
        // passed over. In punctuation."="={after=true} the '=' at index 13 is skipped and 15 is
        // returned.
        if (quote != 0 && c == quote) quote = 0;
        else if (quote == 0 && (c == '"' || c == '\'')) quote = c;
        else if (quote == 0 && c == '=') return i;
    }
    return std::string_view::npos;
}

}  // namespace

const std::string& SettingsInForce::OriginOf(const std::string& key) const {
    // Static because a reference to it is returned. A found origin is likewise a reference, into
    // the map, and lasts as long as its entry does.
    static const std::string kDefault = kDefaultOrigin;
    const auto at = origins.find(key);
    return at == origins.end() ? kDefault : at->second;
}

bool ApplyTextSettings(std::string_view text, const std::string& fileName, const std::string& baseDirectory,
                       const std::string& origin, SettingsInForce& into, std::string& error) {
    // The line stays 0, so messages use the lines of the parsed text.
    const Source source{fileName, baseDirectory, origin};
    const std::optional<toml::table> table = ParseTable(text, source, error);
    // When parsing failed, the error is already set and no reading takes place.
    return table && TableReader(source, into, error).Read(*table);
}

// A value that is no TOML is taken as a bare string, so that
// "-C case_from=rules" needs no quotes; a wrong value then fails the key's
// own check with a message naming what it takes.
bool ApplySettingAssignment(std::string_view assignment, int position, const std::string& baseDirectory,
                            SettingsInForce& into, std::string& error) {
    // The position is counted from 1; a 0 would make messages fall back to the parsed text's own
    // line.
    const Source source{"-C", baseDirectory, "-C", position};
    const size_t equals = AssignmentAt(assignment);
    if (equals == std::string_view::npos) {
        error = "-C:" + std::to_string(position) + ": takes KEY=VALUE, not '" + ReplaceUnprintable(assignment) + "'";
        return false;
    }
    std::optional<toml::table> table = ParseTable(assignment, source, error);
    if (!table) {
        // The second attempt's message is dropped: if quoting the value does not help either, the
        // error from the text as the user typed it is the one to keep.
        std::string ignored;
        // case_from=rules becomes case_from="rules". An empty value becomes "", so "eol=" is
        // reported by the key's check and not as a syntax error.
        const std::string quoted =
            std::string(assignment.substr(0, equals)) + "=" + Quoted(assignment.substr(equals + 1));
        table = ParseTable(quoted, source, ignored);
    }
    if (!table) return false;
    // A first attempt that failed has left its message here; without this, a bare word that is
    // then accepted would succeed with an error still set.
    error.clear();
    return TableReader(source, into, error).Read(*table);
}

void TakeParameterSettings(const Settings& records, const std::string& origin, SettingsInForce& into) {
    // Replaces the records whole, so earlier values for those keys are lost, while dictionary, eol
    // and layout keep both value and origin.
    into.records = records;
    for (const Key& key : kKeys)
        if (key.inParameterFile) into.origins[key.name] = origin;
    for (const TPunctuationEntry& e : records.PunctuationTable) into.origins[PunctuationKey(e.Symbol.View())] = origin;
}

std::string PrintTextSettings(const SettingsInForce& settings, std::string_view heading) {
    const RunOptions run = MakeRunOptions(settings.records);
    // A TOML comment ends with its line, so a line break within an origin would put the rest of it
    // into the file as a key; hence the replacement.
    auto from = [&](const std::string& key) { return "  # " + ReplaceUnprintable(settings.OriginOf(key)) + "\n"; };
    std::string out = "# " + ReplaceUnprintable(heading) + "\n# After each value: where it came from.\n";
    // These keys must come before the table header: in TOML, a key after [punctuation] would
    // belong to that table.
    for (const Key& key : kKeys) out += std::string(key.name) + " = " + key.write(settings, run) + from(key.name);
    out += "\n[" + std::string(kPunctuationTable) + "]\n";
    for (size_t i = 0; i < run.Spacing.size(); ++i) {
        // Entry i of the run's spacing and entry i of the punctuation table are taken as the same
        // symbol, so the two must keep one order.
        const std::string_view symbol = settings.records.PunctuationTable[i].Symbol.View();
        // The symbol is quoted because one such as ';' cannot be a bare TOML key. A line reads:
        // ";" = { before = false, after = true }  # default
        out += Quoted(symbol) + " = { before = " + Flag(run.Spacing[i].Before) +
               ", after = " + Flag(run.Spacing[i].After) + " }" + from(PunctuationKey(symbol));
    }
    return out;
}

}  // namespace lorven
