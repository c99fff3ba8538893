#include "app/command_line.h"

#include <getopt.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/usage_text.h"
#include "console/glyphs.h"
#include "numtext/entry.h"

namespace zquad {

namespace {

// Long options without a short one have codes beyond every character's.
constexpr int kNoHeader = 256;

constexpr option kLongOptions[] = {
    {"batch", no_argument, nullptr, 'b'},
    {"format", required_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"no-header", no_argument, nullptr, kNoHeader},
    {"precision", required_argument, nullptr, 'p'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// '-' first: operands come back in their place among the options, so that
// options after them still count and each keeps its number.
constexpr char kShortOptions[] = "-bf:hp:V";

struct FormatName {
  std::string_view name;
  std::optional<DataFormat> data;  // nothing: the transcript
};
constexpr FormatName kFormats[] = {
    {"transcript", std::nullopt}, {"tsv", DataFormat::kTsv}, {"json", DataFormat::kJson}};

CommandLine Refused(std::string message) {
  CommandLine line;
  line.what = CommandLine::What::kRefused;
  line.refusal = std::move(message);
  return line;
}

// An empty value (--format=) is as missing as none.
std::optional<std::string> ReadFormat(std::string_view name, ConsoleOptions& options) {
  if (name.empty()) return "--format needs a value: transcript, tsv or json";
  for (const FormatName& format : kFormats) {
    if (format.name == name) {
      if (format.data) {
        options.data.emplace().format = *format.data;
      } else {
        options.data.reset();
      }
      return std::nullopt;
    }
  }
  return "unknown format: " + GlyphText(name);
}

// "7", seven decimals, or "full".
std::optional<std::string> ReadPrecision(std::string_view name, Precision& precision) {
  if (name == "7") {
    precision = Precision::kSevenDecimals;
  } else if (name == "full") {
    precision = Precision::kFull;
  } else if (name.empty()) {
    return "--precision needs a value: 7 or full";
  } else {
    return "unknown precision: " + GlyphText(name);
  }
  return std::nullopt;
}

// In the script notation operands are read in, whatever its length and
// value, so that a long one (or -1e999, -inf) is refused as a coefficient,
// not as an option. "--" alone ends the options.
bool IsNegativeOperand(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-' && argument != "--" &&
         ReadEntry(argument, Notation::kScript).refusal != Refusal::kNotNotation;
}

// getopt's own messages name the argument as it came, so they are written
// here in its words with the argument as glyph text, alike on every platform.
std::string LongOptionComplaint(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  const std::string_view name = argument.substr(2, equals == std::string_view::npos ? equals : equals - 2);
  std::vector<const option*> matches;
  for (const option* o = kLongOptions; o->name; ++o) {
    if (std::string_view(o->name) == name) {
      matches.assign(1, o);
      break;
    }
    if (std::string_view(o->name).substr(0, name.size()) == name) matches.push_back(o);
  }
  const std::string quoted = "'" + GlyphText(argument) + "'";
  if (matches.empty()) return "unrecognized option " + quoted;
  if (matches.size() > 1) {
    std::string message = "option " + quoted + " is ambiguous; possibilities:";
    for (const option* o : matches) message += " '--" + std::string(o->name) + "'";
    return message;
  }
  const std::string full = "'--" + std::string(matches.front()->name) + "'";
  if (equals != std::string_view::npos) return "option " + full + " doesn't allow an argument";
  return "option " + full + " requires an argument";
}

std::string ShortOptionComplaint(int code) {
  if (code == 'f' || code == 'p')
    return std::string("option requires an argument -- '") + static_cast<char>(code) + "'";
  return "invalid option -- '" + GlyphText(std::string(1, static_cast<char>(code))) + "'";
}

// The element getopt was at when it refused: a long option is always one of
// its own, a short one is named by optopt.
std::string Complaint(std::string_view argument) {
  if (argument.substr(0, 2) == "--") return LongOptionComplaint(argument);
  return ShortOptionComplaint(optopt);
}

// What the line asks for once every option is read; with --batch the
// operands name the files to read.
CommandLine Decided(CommandLine line, bool batch, bool header) {
  if (line.options.data) line.options.data->header = header;
  if (!batch && line.operands.size() % 3 != 0) {
    return Refused("expected coefficients in threes (a b c), found " + std::to_string(line.operands.size()));
  }
  line.options.dialogue = !batch && line.operands.empty();
  line.what = batch                   ? CommandLine::What::kBatch
              : line.operands.empty() ? CommandLine::What::kDialogue
                                      : CommandLine::What::kOperands;
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  bool batch = false;
  bool header = true;
  opterr = 0;
  optind = 1;
  for (;;) {
    if (optind < argc && AsksForPlatformHelp(argv[optind])) {
      line.what = CommandLine::What::kHelp;
      return line;
    }
    // getopt is never inside an element that reads as a coefficient: every
    // group of short options holds a letter no coefficient does.
    if (optind < argc && IsNegativeOperand(argv[optind])) {
      line.operands.emplace_back(argv[optind++]);
      continue;
    }
    const int at = optind;
    const int code = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
    if (code == -1) break;
    switch (code) {
      case 1:
        line.operands.emplace_back(optarg);
        break;
      case 'b':
        batch = true;
        break;
      case 'p':
        if (std::optional<std::string> refusal = ReadPrecision(optarg, line.precision)) return Refused(*refusal);
        break;
      case kNoHeader:
        header = false;
        break;
      case 'f':
        if (std::optional<std::string> refusal = ReadFormat(optarg, line.options)) return Refused(*refusal);
        break;
      case 'h':
        line.what = CommandLine::What::kHelp;
        return line;
      case 'V':
        line.what = CommandLine::What::kVersion;
        return line;
      default:
        return Refused(Complaint(argv[at]));
    }
  }
  for (; optind < argc; ++optind) line.operands.emplace_back(argv[optind]);
  return Decided(std::move(line), batch, header);
}

}  // namespace zquad
