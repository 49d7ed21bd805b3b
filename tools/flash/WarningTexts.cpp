/*
 * Words a photosensitivity warning in English or Russian from the lesson analyses at two refresh
 * rates, and maintains it inside marked blocks of other files. WordWarning condenses each lesson's
 * pair of verdicts into Facts and builds a long and a brief text from them; RenderBlock sets a
 * text in the syntax that the file name's ending calls for. CheckFile and UpdateFile find the
 * blocks and choose their text in the same way, one to compare and the other to replace. The table
 * text comes ready-made in the English warning and is inserted as it stands.
 */
#include "WarningTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace flash {

namespace {

// What the warning says of one lesson, from both refresh rates.
struct Facts {
  int lesson = 0;
  Nanos length = 0;
  bool flashing = false, red = false, shows_red = false;
  bool at_the_end = false;  // speeds up: flashing above three a second lasts to the end
  Nanos from = 0, to = 0;   // the earliest start and latest end of flashing above three a second
  int peak60 = 0, peak120 = 0;
  // A ratio: 1 is exactly the limit, 2 twice the limit.
  double area = 0;  // of WCAG's limit
};

// Merges the two verdicts towards the worse: flashing at either rate is enough, and the larger
// area wins. The first argument must be the 60 Hz one, as its peak goes into peak60; the length is
// taken from it too.
Facts FactsOf(const LessonVerdict& a, const LessonVerdict& b) {
  Facts f;
  f.lesson = a.lesson;
  f.length = a.length;
  f.flashing = !a.verdict.over_three.empty() || !b.verdict.over_three.empty();
  f.red = a.verdict.red || b.verdict.red;
  f.shows_red = a.verdict.shows_red || b.verdict.shows_red;
  // The cast drops a half flash, so 21.5 is told as 21.
  f.peak60 = static_cast<int>(a.verdict.peak_flashes);
  f.peak120 = static_cast<int>(b.verdict.peak_flashes);
  // The limit comes from the first display alone, so both analyses must use the same screen size.
  f.area = static_cast<double>(std::max(a.verdict.field_area, b.verdict.field_area)) / a.display.AreaLimit();
  if (!f.flashing) return f;
  f.at_the_end = true;
  // Starting at the very end lets the minimum below take over the first real start.
  f.from = a.length;
  for (const LessonVerdict* l : {&a, &b}) {
    const auto& periods = l->verdict.over_three;
    if (periods.empty()) continue;
    f.from = std::min(f.from, periods.front().from);
    f.to = std::max(f.to, periods.back().to);
    // Each rate that flashes must start in the second half and last into the final second. In a
    // lesson of 180 s, flashing from 150 to 179.5 s qualifies; a start at 80 s or an end at 170 s
    // does not. Gaps between stretches are not looked at.
    if (periods.front().from < l->length / 2 || periods.back().to < l->length - kSecond) f.at_the_end = false;
  }
  return f;
}

std::vector<Facts> AllFacts(const std::vector<LessonVerdict>& at60, const std::vector<LessonVerdict>& at120) {
  if (at60.size() != at120.size()) throw std::invalid_argument("the two analyses differ in lessons");
  std::vector<Facts> facts;
  // Lessons are paired by position, so both lists must be in the same order; only their lengths
  // are checked.
  for (std::size_t i = 0; i < at60.size(); ++i) facts.push_back(FactsOf(at60[i], at120[i]));
  return facts;
}

// "2:55": whole minutes and seconds, down.
std::string MinutesSeconds(Nanos t) {
  // Cuts off the fraction. Callers that want a lesson's length to the nearest second add half a
  // second first: 201.6 s then gives 3:22 instead of 3:21.
  const long long s = t / kSecond;
  char text[16];
  std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// Rounds up for times that are not negative: 25.2 s becomes 26, while exactly 25 s stays 25.
long long WholeSecondsUp(Nanos t) { return (t + kSecond - 1) / kSecond; }

std::string Decimal(double x, Language language) {
  char text[32];
  // Small values keep one decimal, so 1.44 prints as 1.4; large ones are cut down to a whole
  // number, so 3.8 prints as 3 and is not overstated.
  std::snprintf(text, sizeof text, x >= 1.95 ? "%.0f" : "%.1f", x >= 1.95 ? std::floor(x) : x);
  std::string s = text;
  if (language == Language::kRussian) std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// The Russian word for a count: one (21), few (22 to 24) or many (25).
std::string Plural(long long n, const char* one, const char* few, const char* many) {
  // The numbers ending in 11 to 14 are exceptions to the rule of the last digit: 21 takes the
  // first form and 22 the second, but 11, 12 and 112 take the third.
  const long long tens = n % 100, units = n % 10;
  if (units == 1 && tens != 11) return one;
  if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return few;
  return many;
}

std::string List(const std::vector<int>& lessons, Language language) {
  std::string s;
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    // Only the last number is joined by the word for “and”: 1, 3 and 5. A single number gets no
    // separator.
    if (i) s += i + 1 == lessons.size() ? (language == Language::kRussian ? " и " : " and ") : ", ";
    s += std::to_string(lessons[i]);
  }
  return s;
}

std::string Lessons(const std::vector<int>& lessons, Language language) {
  if (language == Language::kRussian) return (lessons.size() > 1 ? "Занятия " : "Занятие ") + List(lessons, language);
  return (lessons.size() > 1 ? "Lessons " : "Lesson ") + List(lessons, language);
}

std::string Lowered(std::string s) {
  // The first word's capital, Latin or Cyrillic ("Занятия", "Lessons").
  if (s.rfind("Lesson", 0) == 0) s[0] = 'l';
  // A Cyrillic letter takes two bytes in UTF-8, so two bytes are replaced here where the Latin
  // capital needed one. Text with any other beginning is returned unchanged.
  if (s.rfind("Занят", 0) == 0) s.replace(0, 2, "з");
  return s;
}

std::string AreaEnglish(double area) {
  // Exactly 1 counts as within the limit, in step with the analysis, where a change must cover
  // more than the limit to be over it.
  if (area > 1) return "over " + Decimal(area, Language::kEnglish) + " times the area WCAG 2.3.1 allows";
  return "over an area within WCAG 2.3.1's limit (" + Decimal(area, Language::kEnglish) + " of it)";
}

std::string AreaRussian(double area) {
  if (area > 1) {
    // This threshold must stay equal to the one in Decimal, because the noun has to agree with the
    // number printed there: “3 раза” and “5 раз” for whole numbers, “1,4 раза” for a fraction.
    const bool whole = area >= 1.95;
    const long long n = static_cast<long long>(std::floor(area));
    return "на площади в " + Decimal(area, Language::kRussian) + " " +
           (whole ? Plural(n, "раз", "раза", "раз") : std::string("раза")) + " больше допустимой по WCAG 2.3.1";
  }
  return "на площади в пределах допустимой по WCAG 2.3.1 (" + Decimal(area, Language::kRussian) + " от неё)";
}

std::string LessonEnglish(const Facts& f) {
  // The second rate is mentioned only when it changes the figure, so equal peaks are not told
  // twice.
  const std::string peaks = std::to_string(f.peak60) + " times a second" +
                            (f.peak120 != f.peak60 ? " (" + std::to_string(f.peak120) + " on a 120 Hz screen)" : "");
  // The duration is rounded up and the start down, so neither makes the flashing look shorter.
  // Flashing from 175.3 s in a lesson of 201.4 s reads as the last 27 s, from 2:55 of its 3:21.
  if (f.at_the_end)
    return "Lesson " + std::to_string(f.lesson) + " speeds up: it flashes more than 3 times a second for its last " +
           std::to_string(WholeSecondsUp(f.length - f.from)) + " s (from " + MinutesSeconds(f.from) + " of its " +
           MinutesSeconds(f.length + kSecond / 2) + "), up to " + peaks + " at the end, " + AreaEnglish(f.area) + ".";
  return "Lesson " + std::to_string(f.lesson) + " flashes at random moments from " + MinutesSeconds(f.from) +
         " to " + MinutesSeconds(f.to) + " of its " + MinutesSeconds(f.length + kSecond / 2) + ", up to " + peaks + ", " +
         AreaEnglish(f.area) + ".";
}

// After “до” the noun is in the genitive, where the forms for few and many are the same: “до 21
// вспышки”, but “до 22 вспышек” and “до 25 вспышек”.
std::string Flashes(int n) { return std::to_string(n) + " " + Plural(n, "вспышки", "вспышек", "вспышек"); }

std::string LessonRussian(const Facts& f) {
  const std::string peaks = "до " + Flashes(f.peak60) + " в секунду" +
                            (f.peak120 != f.peak60 ? " (на экране 120 Гц — до " + std::to_string(f.peak120) + ")" : "");
  if (f.at_the_end) {
    // Kept in a variable because the printed number and the form of its noun must come from the
    // same rounded value.
    const long long last = WholeSecondsUp(f.length - f.from);
    return "Занятие " + std::to_string(f.lesson) + " ускоряется: последние " + std::to_string(last) + " " +
           Plural(last, "секунду", "секунды", "секунд") + " (с " + MinutesSeconds(f.from) + " из " +
           MinutesSeconds(f.length + kSecond / 2) + ") оно мигает чаще 3 раз в секунду, а в конце — " + peaks + ", " +
           AreaRussian(f.area) + ".";
  }
  return "Занятие " + std::to_string(f.lesson) + " вспыхивает в случайные моменты с " + MinutesSeconds(f.from) +
         " по " + MinutesSeconds(f.to) + " из " + MinutesSeconds(f.length + kSecond / 2) + ", " + peaks + ", " +
         AreaRussian(f.area) + ".";
}

std::string Range(long long low, long long high) {
  // Equal ends collapse into one number, so the text reads 25 and not 25–25.
  return low == high ? std::to_string(low) : std::to_string(low) + "–" + std::to_string(high);
}

// The lessons' figures in two sentences: those that speed up to the end and
// those that flash at random.
std::string Brief(const std::vector<Facts>& facts, Language language) {
  const bool ru = language == Language::kRussian;
  std::vector<int> ending, random;
  // The minima start above any real figure and the maxima at 0. They are printed only when their
  // list has a lesson, so these starting values do not reach the text.
  long long last_low = 1LL << 40, last_high = 0, peak_low = 1 << 30, peak_high = 0, random_peak = 0;
  for (const Facts& f : facts) {
    if (!f.flashing) continue;
    if (f.at_the_end) {
      ending.push_back(f.lesson);
      const long long last = WholeSecondsUp(f.length - f.from);
      last_low = std::min(last_low, last);
      last_high = std::max(last_high, last);
      // The range covers both refresh rates: peaks of 20 and 24 in one lesson and 22 and 30 in
      // another give 20–30.
      peak_low = std::min<long long>(peak_low, std::min(f.peak60, f.peak120));
      peak_high = std::max<long long>(peak_high, std::max(f.peak60, f.peak120));
    } else {
      random.push_back(f.lesson);
      random_peak = std::max<long long>(random_peak, std::max(f.peak60, f.peak120));
    }
  }
  std::string s;
  if (!ending.empty()) {
    // The Russian noun agrees with the upper end of the range, the number that stands right before
    // it.
    if (ru)
      s = Lessons(ending, language) + (ending.size() > 1 ? " ускоряются" : " ускоряется") + ": последние " +
          Range(last_low, last_high) + " " + Plural(last_high, "секунду", "секунды", "секунд") +
          " — чаще 3 вспышек в секунду, в конце — до " + Range(peak_low, peak_high) + ".";
    else
      s = Lessons(ending, language) + (ending.size() > 1 ? " speed up: for their last " : " speeds up: for its last ") +
          Range(last_low, last_high) + " s more than 3 flashes a second, up to " + Range(peak_low, peak_high) +
          " at the end.";
  }
  if (!random.empty()) {
    if (!s.empty()) s += " ";
    if (ru)
      s += Lessons(random, language) + (random.size() > 1 ? " вспыхивают" : " вспыхивает") +
           " в случайные моменты, до " + Flashes(static_cast<int>(random_peak)) + " в секунду.";
    else
      s += Lessons(random, language) + (random.size() > 1 ? " flash" : " flashes") + " at random moments, up to " +
           std::to_string(random_peak) + " times a second.";
  }
  return s;
}

}  // namespace

Warning WordWarning(const std::vector<LessonVerdict>& at60, const std::vector<LessonVerdict>& at120, Language language) {
  const std::vector<Facts> facts = AllFacts(at60, at120);
  // A lesson that flashes and shows red, but does not flash in red too often, is in the first list
  // only; the last list holds lessons with red that stay calm at both rates.
  std::vector<int> flashing, red, calm_red;
  for (const Facts& f : facts) {
    if (f.flashing) flashing.push_back(f.lesson);
    if (f.flashing && f.red) red.push_back(f.lesson);
    if (!f.flashing && f.shows_red) calm_red.push_back(f.lesson);
  }
  // At least one lesson is needed here, as front() of an empty list is undefined. The figures
  // paragraph quotes this display's size.
  const Display& d = at60.front().display;
  const bool ru = language == Language::kRussian;
  Warning w;
  w.title = ru ? "Внимание: вспышки света" : "Photosensitivity warning";
  std::string what;
  if (flashing.empty()) {
    what = ru ? "Ни одно занятие не мигает чаще 3 раз в секунду." : "No lesson flashes more than 3 times a second.";
  } else if (ru) {
    what = Lessons(flashing, language) + (flashing.size() > 1 ? " мигают" : " мигает") +
           " чаще 3 раз в секунду — это может вызвать приступ у людей со светочувствительной эпилепсией";
    // The note on red continues the same sentence after a semicolon, so its lesson word is lowered
    // and the full stop is added only afterwards.
    if (!red.empty())
      what += "; " + Lowered(Lessons(red, language)) + (red.size() > 1 ? " мигают" : " мигает") +
              " насыщенным красным, что ещё опаснее";
    what += ".";
  } else {
    what = Lessons(flashing, language) + (flashing.size() > 1 ? " flash" : " flashes") +
           " more than 3 times a second, which can bring on a seizure in people with photosensitive epilepsy";
    if (!red.empty())
      what += "; " + Lowered(Lessons(red, language)) + (red.size() > 1 ? " flash" : " flashes") +
              " in saturated red, which is more dangerous still";
    what += ".";
  }
  if (!calm_red.empty()) {
    if (ru)
      what += " В " + std::string(calm_red.size() > 1 ? "занятиях " : "занятии ") + List(calm_red, language) +
              " есть насыщенный красный, но " + (calm_red.size() > 1 ? "они не мигают" : "оно не мигает") +
              " чаще 3 раз в секунду.";
    else
      what += " " + Lessons(calm_red, language) + (calm_red.size() > 1 ? " show" : " shows") +
              " saturated red but " + (calm_red.size() > 1 ? "do" : "does") + " not flash more than 3 times a second.";
  }
  // Both forms open with this text and close with the same instructions. Between them the long
  // form has a sentence for each flashing lesson, the brief one only a digest.
  w.paragraphs.push_back(what);
  w.brief.push_back(what);
  // The digest is empty when no lesson flashes, and an empty paragraph must not be added.
  if (const std::string brief = Brief(facts, language); !brief.empty()) w.brief.push_back(brief);
  std::string figures;
  for (const Facts& f : facts)
    if (f.flashing) figures += (figures.empty() ? "" : " ") + (ru ? LessonRussian(f) : LessonEnglish(f));
  if (!figures.empty()) {
    const std::string size = std::to_string(d.width) + " × " + std::to_string(d.height);
    figures += ru ? " Замерено самой программой на экране " + size + " с частотой 60 Гц."
                  : " Measured by the program itself on a " + size + " screen at 60 Hz.";
    w.paragraphs.push_back(figures);
  }
  w.paragraphs.push_back(
      ru ? "Прервать занятие сразу: кнопка «X» в правом верхнем углу экрана или клавиша Escape, на телефоне — "
           "жест «назад». Отведите взгляд или закройте один глаз. Остановитесь при первом же головокружении, "
           "размытом зрении, подёргиваниях или потере ориентации. Не запускайте занятия, если это может коснуться "
           "вас или тех, кто смотрит на экран."
         : "To stop at once: the “X” button at the top right of the screen or the Escape key; on a phone, the back "
           "gesture. Look away or cover one eye. Stop at the first dizziness, blurred vision, twitching or "
           "disorientation. Do not run the lessons if you or anyone watching may be affected.");
  // Copies the instructions, so it must directly follow the push that made them the last
  // paragraph.
  w.brief.push_back(w.paragraphs.back());
  return w;
}

// ------------------------------------------------------------- rendering

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx). A Cyrillic word of
// five letters is ten bytes but counts as 5, so Russian lines fill to the same width as English
// ones.
std::size_t Characters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Words filled into lines of at most `width` characters.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  // Reading word by word also reduces runs of spaces and line breaks to a single space.
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    // The 1 is the joining space: at width 74 a line of 70 takes a word of 3 but not of 4. A word
    // longer than the width gets a line of its own and is not cut.
    if (!line.empty() && Characters(line) + 1 + Characters(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text. Otherwise replacing “&” with “&amp;” would find
  // its own ampersand again and not end. The text searched for must not be empty.
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

std::string EscapeXml(std::string s) {
  // The ampersand goes first, or the ones brought in by the next two replacements would be escaped
  // again, making “&lt;” into “&amp;lt;”.
  s = ReplaceAll(s, "&", "&amp;");
  s = ReplaceAll(s, "<", "&lt;");
  return ReplaceAll(s, ">", "&gt;");
}

std::string Roff(std::string s) {
  // The backslash goes first because each later replacement adds one that roff must read as the
  // start of an escape.
  s = ReplaceAll(s, "\\", "\\e");
  s = ReplaceAll(s, "«", "\\(Fo");
  s = ReplaceAll(s, "»", "\\(Fc");
  s = ReplaceAll(s, "“", "\\(lq");
  s = ReplaceAll(s, "”", "\\(rq");
  s = ReplaceAll(s, "—", "\\(em");
  return ReplaceAll(s, "×", "\\(mu");
}

// Backslashes are doubled before quotes are escaped, so that the backslash added before a quote is
// not doubled as well.
std::string CppLiteral(const std::string& s) { return "\"" + ReplaceAll(ReplaceAll(s, "\\", "\\\\"), "\"", "\\\"") + "\""; }

}  // namespace

// Gives the lines between a block's markers, without the markers. Each layout ends its last line
// with a newline, which keeps the closing marker on a line of its own. The language matters only
// to the XML layout.
std::string RenderBlock(const std::string& file_name, const Warning& w, Language language) {
  const bool ru = language == Language::kRussian;
  std::ostringstream out;
  if (EndsWith(file_name, ".md")) {
    for (std::size_t i = 0; i < w.paragraphs.size(); ++i) {
      // A bare quote mark between paragraphs keeps them in one Markdown quotation; an empty line
      // could end it.
      if (i) out << ">\n";
      for (const std::string& line : Wrap((i ? "" : "**" + w.title + ".** ") + w.paragraphs[i], 74))
        out << "> " << line << "\n";
    }
  } else if (EndsWith(file_name, ".html")) {
    out << "    <h1 id=\"warning-title\">" << EscapeXml(w.title) << "</h1>\n";
    for (const std::string& p : w.paragraphs) {
      // Escaping comes before wrapping, so the width is that of the text as written to the file.
      const std::vector<std::string> lines = Wrap(EscapeXml(p), 100);
      for (std::size_t i = 0; i < lines.size(); ++i)
        out << "    " << (i ? "" : "<p>") << lines[i] << (i + 1 == lines.size() ? "</p>" : "") << "\n";
    }
  } else if (EndsWith(file_name, ".xml") || EndsWith(file_name, ".xml.in")) {
    for (std::size_t i = 0; i < w.paragraphs.size(); ++i) {
      out << (ru ? "    <p xml:lang=\"ru\">\n" : "    <p>\n");
      // The title opens the first paragraph only. Interleaved passes one paragraph at a time, each
      // of them first in its call, and empties the title to suppress it.
      for (const std::string& line :
           Wrap(EscapeXml((i || w.title.empty() ? "" : w.title + ". ") + w.paragraphs[i]), 94))
        out << "      " << line << "\n";
      out << "    </p>\n";
    }
  } else if (EndsWith(file_name, ".1") || EndsWith(file_name, ".1.in")) {
    for (std::size_t i = 0; i < w.paragraphs.size(); ++i) {
      if (i) out << ".PP\n";
      // Roff takes a line that begins with a dot or an apostrophe as a request and would swallow
      // it; the zero-width “\&” in front makes it plain text. Wrapping can put any word at the
      // start of a line.
      for (const std::string& line : Wrap(Roff(w.paragraphs[i]), 76))
        out << (line[0] == '.' || line[0] == '\'' ? "\\&" : "") << line << "\n";
    }
  } else if (EndsWith(file_name, ".nsi")) {
    // One string, its paragraphs apart; each line but the last goes on.
    const auto escape = [](const std::string& s) { return ReplaceAll(ReplaceAll(s, "$", "$$"), "\"", "$\\\""); };
    // The texts are escaped before the breaks between paragraphs are added, as those need their
    // dollar signs intact. A break is attached to the next paragraph's first word, so wrapping
    // cannot part them.
    std::string text = escape(w.title) + ". ";
    for (std::size_t i = 0; i < w.paragraphs.size(); ++i)
      text += (i ? " $\\r$\\n$\\r$\\n" : "") + escape(w.paragraphs[i]);
    // A one-letter word or a number stays with the word after it (the
    // script's no-break space, ${TIE}).
    std::istringstream words(text);
    std::string word, tied;
    bool tie = false;
    while (words >> word) {
      // The separator depends on the word before, remembered in tie. “1024 × 768 screen” is joined
      // throughout, since both numbers and the one-character sign hold on to what follows. Wrap
      // then sees a single word and does not split it.
      tied += tied.empty() ? "" : tie ? "${TIE}" : " ";
      tied += word;
      tie = Characters(word) == 1 || word.find_first_not_of("0123456789") == std::string::npos;
    }
    const std::vector<std::string> lines = Wrap(tied, 90);
    out << "!define FLASH_WARNING \"";
    // A backslash at the end continues the string on the next line. The space before it keeps the
    // words on either side apart.
    for (std::size_t i = 0; i < lines.size(); ++i) out << lines[i] << (i + 1 == lines.size() ? "\"\n" : " \\\n");
  } else if (EndsWith(file_name, ".h")) {
    out << "inline constexpr const char* kFlashWarningTitle = " << CppLiteral(w.title) << ";\n";
    out << "inline constexpr const char* kFlashWarningParagraphs[] = {\n";
    for (const std::string& p : w.paragraphs) {
      const std::vector<std::string> lines = Wrap(p, 90);
      // Neighbouring literals are joined by the compiler, so each line but the last carries a
      // trailing space and only the last has the comma that ends the array element.
      for (std::size_t i = 0; i < lines.size(); ++i)
        out << "    " << CppLiteral(lines[i] + (i + 1 == lines.size() ? "" : " ")) << (i + 1 == lines.size() ? ",\n" : "\n");
    }
    out << "};\n";
  } else {
    throw std::invalid_argument(file_name + ": no warning block is written for this kind of file");
  }
  return out.str();
}

// ------------------------------------------------------------ the files

namespace {

struct Block {
  std::size_t begin, end;  // the block's text, between its marker lines
  Language language;
  bool brief;
  // A table block ignores the other settings, and a block in both languages ignores language and
  // brief.
  bool table;
  bool both;  // English and Russian, paragraph by paragraph
};

// AppStream wants each paragraph followed by its translation.
std::string Interleaved(const std::string& path, const Warning& english, const Warning& russian) {
  std::string out;
  // Stops at the shorter of the two, so that no paragraph is written without its translation.
  for (std::size_t i = 0; i < english.paragraphs.size() && i < russian.paragraphs.size(); ++i) {
    Warning en = english, ru = russian;
    en.paragraphs = {english.paragraphs[i]};
    ru.paragraphs = {russian.paragraphs[i]};
    if (i) en.title = ru.title = "";
    out += RenderBlock(path, en, Language::kEnglish);
    out += RenderBlock(path, ru, Language::kRussian);
  }
  return out;
}

Warning Chosen(const Block& b, const Warning& english, const Warning& russian) {
  Warning w = b.language == Language::kRussian ? russian : english;
  // The brief text takes the place of the paragraphs in this copy, so RenderBlock needs to know
  // nothing of the two forms.
  if (b.brief) w.paragraphs = w.brief;
  return w;
}

std::string Read(const std::string& path) {
  // Binary mode leaves line endings as they are in the file, so the offsets and comparisons apply
  // to its real bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<Block> Blocks(const std::string& path, const std::string& text) {
  std::vector<Block> blocks;
  std::size_t at = 0;
  for (;;) {
    const std::size_t open = text.find("flash-warning ", at);
    if (open == std::string::npos) break;
    // The name inside a closing marker matches the search too when a space follows it. The slash
    // in front tells the two apart.
    if (open > 0 && text[open - 1] == '/') {
      at = open + 1;
      continue;
    }
    // The searched text is 14 characters long, so the tag starts at open + 14. Two letters are
    // enough for a language, while “table” is compared in full.
    const std::string tag = text.substr(open + 14, 2);
    const bool table = text.compare(open + 14, 5, "table") == 0;
    const bool both = text.compare(open + 14, 5, "en ru") == 0;
    if (tag != "en" && tag != "ru" && !table)
      throw std::runtime_error(path + ": a warning block is marked neither en, ru, en ru nor table");
    // The block starts after the opening marker's line and ends before the closing marker's line,
    // so replacing it leaves both marker lines untouched.
    const std::size_t begin = text.find('\n', open);
    const std::size_t close = text.find("/flash-warning", open);
    if (begin == std::string::npos || close == std::string::npos)
      throw std::runtime_error(path + ": a warning block has no end (\"/flash-warning\")");
    const std::size_t end = text.rfind('\n', close);
    const bool brief = text.compare(open + 16, 6, " brief") == 0;
    blocks.push_back({begin + 1, end + 1, tag == "ru" ? Language::kRussian : Language::kEnglish, brief, table, both});
    // This lands on the closing marker's own name, just past its slash, which the test above then
    // skips.
    at = close + 1;
  }
  // A file without a block is an error, so that a lost marker does not pass for a file that is up
  // to date.
  if (blocks.empty()) throw std::runtime_error(path + ": no warning block (\"flash-warning en\" or \"ru\")");
  return blocks;
}

}  // namespace

std::vector<BlockCheck> CheckFile(const std::string& path, const Warning& english, const Warning& russian) {
  const std::string text = Read(path);
  std::vector<BlockCheck> checks;
  for (const Block& b : Blocks(path, text)) {
    BlockCheck c;
    c.file = path;
    // This choice must stay the same as the one in UpdateFile, or a freshly updated file would be
    // reported as different.
    c.expected = b.table  ? english.tables
                 : b.both ? Interleaved(path, english, russian)
                          : RenderBlock(path, Chosen(b, english, russian), b.language);
    c.found = text.substr(b.begin, b.end - b.begin);
    c.matches = c.expected == c.found;
    checks.push_back(c);
  }
  return checks;
}

bool UpdateFile(const std::string& path, const Warning& english, const Warning& russian) {
  std::string text = Read(path);
  const std::vector<Block> blocks = Blocks(path, text);
  const std::string before = text;
  // The offsets were all found in the old text. Working from the last block back keeps the earlier
  // ones valid when a replacement changes the length.
  for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
    text.replace(b->begin, b->end - b->begin,
                 b->table  ? english.tables
                 : b->both ? Interleaved(path, english, russian)
                           : RenderBlock(path, Chosen(*b, english, russian), b->language));
  // An unchanged file is not opened for writing at all, and the result tells the caller so.
  if (text == before) return false;
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error(path + ": cannot be written");
  return true;
}

}  // namespace flash
