/*
 * Turns outside bytes into printable text, with tokens and paths both built up byte by byte
 * through echoByte.
 */
#include "echo.hpp"

#include <cstdio>

void echoByte(std::string& s, int c) {
  if (c >= 0x20 && c < 0x7f) {
    s += static_cast<char>(c);
  } else {
    // Exactly fits backslash, x, two digits and the terminator, so c must not exceed 255.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    s += hex;
  }
}

std::string echoToken(const std::string& token) {
  std::string s;
  for (std::size_t k = 0; k < token.size(); ++k) {
    if (k == static_cast<std::size_t>(kEchoBytes)) return s + "...";
    // Without the cast, a signed char 0xE9 would arrive negative.
    echoByte(s, static_cast<unsigned char>(token[k]));
  }
  return s;
}

std::string echoPath(const std::string& path) {
  std::string s;
  for (const char c : path) {
    if (c == '\'') {
      s += "\\x27";
    } else {
      echoByte(s, static_cast<unsigned char>(c));
    }
  }
  return s;
}

std::string quotedPath(const std::string& path) { return "'" + echoPath(path) + "'"; }
