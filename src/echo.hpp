// Bytes from outside as a message shows them: printable ASCII as itself,
// anything else as \xNN, so that no input can steer the terminal that shows it.
#pragma once

#include <string>

// How many bytes of a token a message echoes before it cuts it short.
constexpr int kEchoBytes = 32;

// Appends byte c (0..255) to `s`, as itself if printable ASCII, else as \xNN.
void echoByte(std::string& s, int c);

// `token` as a message shows it: at most its first kEchoBytes bytes, then
// "..." if it is longer, each byte as echoByte writes it.
std::string echoToken(const std::string& token);

// `path` as a message names a file: whole, each byte as echoByte writes it
// and a quote as \x27, so that the path cannot end a quoting early.
std::string echoPath(const std::string& path);

// echoPath in single quotes.
std::string quotedPath(const std::string& path);
