#include "judge_testlib.hpp"

#include <string>

#include "echo.hpp"

namespace {

// The message as testlib escapes it in its XML: the four markup bytes as
// entities, a control byte as '.', and everything else, ' included, as it is.
std::string xmlEscaped(const std::string& s) {
  std::string e;
  for (const char c : s) {
    switch (c) {
      case '&': e += "&amp;"; break;
      case '<': e += "&lt;"; break;
      case '>': e += "&gt;"; break;
      case '"': e += "&quot;"; break;
      default: e += static_cast<unsigned char>(c) < 32 ? '.' : c;
    }
  }
  return e;
}

// testlib's -appes form of the RESULT file.
std::string xml(const Verdict& v) {
  std::string outcome;
  switch (v.kind) {
    case Verdict::Kind::ok: outcome = "accepted"; break;
    case Verdict::Kind::wrong: outcome = "wrong-answer"; break;
    case Verdict::Kind::format: outcome = "presentation-error"; break;
    case Verdict::Kind::points: outcome = "points\" points = \"" + v.points; break;
    case Verdict::Kind::fail: outcome = "fail"; break;
  }
  return "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" + outcome +
         "\">" + xmlEscaped(message(v)) + "</result>\n";
}

}  // namespace

Delivery tellTestlib(const JudgeOptions& a, const Verdict& v) {
  Delivery d;
  switch (v.kind) {
    case Verdict::Kind::ok: d.status = testlib::kOk; break;
    case Verdict::Kind::wrong: d.status = testlib::kWrong; break;
    case Verdict::Kind::format: d.status = testlib::kFormat; break;
    case Verdict::Kind::points: d.status = testlib::kPoints; break;
    case Verdict::Kind::fail: d.status = testlib::kFail; break;
  }
  d.failStatus = testlib::kFail;
  if (a.files.size() == 4) {
    // As testlib writes RESULT: the message alone, without the verdict's
    // word or a newline (the status tells the verdict), or its XML form;
    // stderr then points there.
    d.files.push_back({a.files[3], a.appes ? xml(v) : message(v), false,
                       "the result file " + quotedPath(a.files[3])});
    d.err = "\nSee file to check exit message\n";
  } else {
    d.err = verdictLine(v);
  }
  return d;
}
