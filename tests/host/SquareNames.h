// The tests' one way to name a square: "e4" read by Square's own parser. A name that is no
// square fails the test that wrote it (and gives no square), so a typo cannot pass unseen.
#pragma once

#include "common/Square.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quorvel::test {

inline Square Sq(std::string_view name) {
    const std::optional<Square> square = Square::FromName(name);
    if (!square)
        ADD_FAILURE() << "not a square: \"" << name << '"';
    return square.value_or(Square());
}

} // namespace quorvel::test
