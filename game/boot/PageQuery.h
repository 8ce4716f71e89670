#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Turns a page's address query into the game's command line in the browser
// build. A shared link carries parameters of other sites (?fbclid=...,
// ?utm_source=...) and anyone can edit a link, so nothing in the query may
// stop the game from starting: only the page parameters (`seed`, `ads`,
// `autoplay`, and `debug` where allowed) become options; any other name is
// left out, and a page parameter with a value the game rejects is left out
// with one line saying why. The developer panel can erase the save, so
// `debug` is honoured only where the caller allows it (a developer build, or
// a copy served from the player's own machine).
class PageQuery {
public:
    struct Parameter {
        std::string name;
        std::string value; // empty for ?debug
    };

    struct Result {
        // Arguments after the program name, ready for engine::ParseCommandLine.
        std::vector<std::string> arguments;
        // One line per parameter left out for a reason the player should read.
        std::vector<std::string> notes;
    };

    // The command line for these parameters, in the order given; a
    // parameter repeated keeps its first value.
    static Result CommandLine(const std::vector<Parameter>& query, bool debugAllowed);

    // The page's parameters as the page hands them over: name, value, name, value...
    static std::vector<Parameter> FromPairs(const std::vector<std::string>& pairs);

    // Whether a page with this host name is served from the player's own
    // machine (localhost, 127.x.y.z, ::1).
    static bool IsLocalHost(std::string_view host);
};

} // namespace game
