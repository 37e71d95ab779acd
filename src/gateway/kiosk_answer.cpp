/*
 * Builds the kiosk's XML answer as text. Answer adds the code and message around a ready result
 * block; TagLines escapes each value through EscapeXml as it writes the lines.
 */
#include "gateway/kiosk_answer.h"

namespace brellin {
namespace {

// A surrogate counts only beside its partner, so half a pair is dropped while a whole one passes
// unit by unit. Of the controls only tab, CR and LF pass; 0xFFFE and 0xFFFF do not.
bool XmlCanCarry(TextView text, size_t at) {
  const char16_t c = text[at];
  if (IsHighSurrogate(c)) return at + 1 < text.size() && IsLowSurrogate(text[at + 1]);
  if (IsLowSurrogate(c)) return at > 0 && IsHighSurrogate(text[at - 1]);
  return (c >= u' ' && c < 0xFFFE) || c == u'\t' || c == u'\r' || c == u'\n';
}

// The result block goes in as it is, so its values must be escaped already.
Text Answer(TextView code, TextView message, TextView result_block) {
  return Concat(u"<response>", TagLines({{u"resultCode", Text(code)}, {u"resultMessage", Text(message)}}),
                result_block, kCrLf, u"</response>");
}

}  // namespace

Text EscapeXml(TextView text) {
  Text escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case u'&':
        escaped += u"&amp;";
        break;
      case u'<':
        escaped += u"&lt;";
        break;
      case u'>':
        escaped += u"&gt;";
        break;
      default:
        if (XmlCanCarry(text, i)) escaped += text[i];
    }
  }
  return escaped;
}

Text TagLines(const AnswerTags& tags) {
  Text lines;
  for (const auto& [tag, value] : tags) {
    lines += Concat(kCrLf, u"    <", tag, u">", EscapeXml(value), u"</", tag, u">");
  }
  return lines;
}

Text SuccessAnswer(TextView result) {
  return Answer(u"0", u"", Concat(kCrLf, u"    <result>", result, kCrLf, u"    </result>"));
}

Text FailureAnswer(TextView message) { return Answer(u"1", message, u""); }

}  // namespace brellin
