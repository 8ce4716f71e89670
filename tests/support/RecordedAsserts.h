#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// While it lives, a failed ENGINE_ASSERT is recorded instead of stopping the
// test program: for tests that break a contract on purpose, to see that the
// contract speaks (in builds where asserts are live) and that the code behind
// it still copes (in every build). One at a time.
class RecordedAsserts {
public:
    RecordedAsserts();
    ~RecordedAsserts();
    RecordedAsserts(const RecordedAsserts&) = delete;
    RecordedAsserts& operator=(const RecordedAsserts&) = delete;

    // "message (condition)" of each failed assert, in order.
    const std::vector<std::string>& failures() const;
    // What a build expects of `n` broken contracts: n where asserts are live, else 0.
    static std::size_t Expected(std::size_t n);
};

} // namespace testing_support
