/*
 * Matches names against POSIX extended patterns, compiling and freeing the pattern on each call.
 */
#include <regex.h>

#include <stdexcept>
#include <string>

#include "support/catalogue.h"

namespace qrodk::test {

bool Matches(std::string_view name, std::string_view pattern) {
  regex_t compiled;
  // The parentheses make both anchors apply to every alternative; "^Sin|Cos$" would accept
  // "SinPi".
  const std::string whole = "^(" + std::string(pattern) + ")$";
  if (regcomp(&compiled, whole.c_str(), REG_EXTENDED | REG_NOSUB) != 0)
    throw std::logic_error("bad pattern " + whole);
  const bool matches = regexec(&compiled, std::string(name).c_str(), 0, nullptr, 0) == 0;
  regfree(&compiled);
  return matches;
}

}  // namespace qrodk::test
