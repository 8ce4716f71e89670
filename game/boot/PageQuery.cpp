/*
 * Turns page parameters into command-line arguments, so a link and a terminal go through the same
 * option parser. FromPairs builds the parameter list from flat strings, and CommandLine filters
 * it: a known parameter is tried on its own by Problem, then either joins the arguments or leaves
 * a note saying why it was dropped. No option is applied here; the caller receives arguments and
 * notes together. IsLocalHost stands apart and only judges a host name.
 */
#include "game/boot/PageQuery.h"

#include "engine/app/Options.h"
#include "game/boot/GameOptions.h"

#include <algorithm>
#include <array>

namespace game {
namespace {
// The page parameters that take a value, and the one flag.
constexpr std::array<std::string_view, 3> VALUE_PARAMETERS{"seed", "ads", "autoplay"};
// Kept out of the list above because its value is optional.
constexpr std::string_view DEBUG_PARAMETER = "debug";
// A value is quoted in a note only this far: a link may carry anything.
constexpr std::size_t QUOTED_VALUE_CHARS = 40;

bool IsValueParameter(std::string_view name) {
    return std::find(VALUE_PARAMETERS.begin(), VALUE_PARAMETERS.end(), name) != VALUE_PARAMETERS.end();
}

// A value of 40 characters is quoted whole; one of 41 is cut to its first 40 and gets "...". An
// empty value leaves just "?name".
std::string Quoted(const PageQuery::Parameter& p) {
    std::string text = "?" + p.name;
    if (!p.value.empty())
        text += "=" + (p.value.size() > QUOTED_VALUE_CHARS ? p.value.substr(0, QUOTED_VALUE_CHARS) + "..."
                                                           : p.value);
    return text;
}

// Why the game's command line rejects these arguments on their own, or empty.
std::string Problem(const std::vector<std::string>& arguments) {
    // The first entry takes the place of the program name. The other pointers refer to strings
    // owned by arguments, which outlives the parse.
    std::vector<const char*> argv{"rollcrush"};
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    // The parser stores values in this throwaway object, so a trial leaves no setting behind.
    GameOptions trial;
    const engine::CommandLine line =
        engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), trial.CommandLine());
    if (!line.exit)
        return {};
    // The parser's first line says what is wrong; the rest points at --help.
    std::string message = line.message.substr(0, line.message.find('\n'));
    // Drops the program name that the parser may put before its message, since the note has its
    // own "Page: " prefix.
    const std::string program = "rollcrush: ";
    if (message.compare(0, program.size(), program) == 0)
        message.erase(0, program.size());
    return message;
}
} // namespace

PageQuery::Result PageQuery::CommandLine(const std::vector<Parameter>& query, bool debugAllowed) {
    Result result;
    std::vector<std::string> taken;
    std::vector<std::string> unknown;
    for (const Parameter& p : query) {
        const bool isDebug = p.name == DEBUG_PARAMETER;
        if (!isDebug && !IsValueParameter(p.name)) {
            if (std::find(unknown.begin(), unknown.end(), p.name) == unknown.end())
                unknown.push_back(p.name);
            continue;
        }
        // Only accepted parameters are in taken, so the first accepted value wins: after a
        // rejected ?ads=foo, a later ?ads=none is still used.
        if (std::find(taken.begin(), taken.end(), p.name) != taken.end()) {
            result.notes.push_back("Page: " + Quoted(p) + " ignored: ?" + p.name + " was already given");
            continue;
        }
        if (isDebug && !debugAllowed) {
            result.notes.push_back("Page: ?debug ignored: the developer panel opens only in a developer "
                                   "build or a copy served from this machine");
            continue;
        }
        // A value for debug is joined with "=" into one argument, while the other parameters pass
        // name and value as two, such as "--seed" and "5".
        std::vector<std::string> arguments;
        if (isDebug)
            arguments.push_back(p.value.empty() ? "--debug" : "--debug=" + p.value);
        else
            arguments = {"--" + p.name, p.value};
        if (const std::string why = Problem(arguments); !why.empty()) {
            result.notes.push_back("Page: " + Quoted(p) + " ignored: " + why);
            continue;
        }
        taken.push_back(p.name);
        result.arguments.insert(result.arguments.end(), arguments.begin(), arguments.end());
    }
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& name : unknown)
            names += (names.empty() ? "" : ", ") + name.substr(0, QUOTED_VALUE_CHARS);
        result.notes.push_back("Page: parameters the game does not use were ignored: " + names);
    }
    return result;
}

std::vector<PageQuery::Parameter> PageQuery::FromPairs(const std::vector<std::string>& pairs) {
    std::vector<Parameter> query;
    // Comparing i + 1 with the size avoids subtracting from an unsigned zero when the list is
    // empty. {"seed", "5", "debug"} gives seed with "5" here, and the odd last name gets an empty
    // value below.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        query.push_back({pairs[i], pairs[i + 1]});
    if (pairs.size() % 2 == 1)
        query.push_back({pairs.back(), ""});
    return query;
}

// Expects a lower-case host without a port: "localhost:8000" does not match.
bool PageQuery::IsLocalHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as four numbers.
    if (host.substr(0, 4) != "127.")
        return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

} // namespace game
