/*
 * Splits a command's words into options with their values and positional words, and checks the
 * text of single values against an entry field's limits. ParseArguments walks the words once from
 * left to right and stops at the first mistake, leaving its message in error and whatever was
 * gathered so far in the result. It knows options only through the specs it is given.
 * CheckFieldText is separate and looks at characters and length, not at the number they spell.
 */
#include "CliArguments.h"

namespace termalis::cli {

ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               const std::vector<OptionSpec>& specs) {
  ParsedArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--help" || word == "-h") {
      parsed.help = true;
      continue;
    }
    // A lone "-" and words with one dash, such as "-3", are positional. A bare "--" goes on to the
    // option search.
    if (word.size() < 2 || word[0] != '-' || word[1] != '-') {
      parsed.positional.push_back(word);
      continue;
    }
    // "--name=value": the name is what comes before the first "=".
    const std::size_t equals = word.find('=');
    // Without "=", equals is npos and substr returns the whole word.
    const std::string name = word.substr(0, equals);
    const OptionSpec* spec = nullptr;
    for (const auto& candidate : specs) {
      if (candidate.name == name) spec = &candidate;
    }
    if (spec == nullptr) {
      parsed.error = "opção desconhecida \"" + name + "\"";
      return parsed;
    }
    if (parsed.has(name)) {
      parsed.error = "a opção " + name + " foi dada mais de uma vez";
      return parsed;
    }
    if (equals != std::string::npos) {
      if (spec->valueCount == 0) {
        parsed.error = "a opção " + name + " não leva valor: use " + name + " sem \"=\"";
        return parsed;
      }
      if (spec->valueCount > 1) {
        parsed.error = "a opção " + name + " leva " + std::to_string(spec->valueCount) +
                       " valores, separados por espaços e sem \"=\" (" + name + " 1 3, por exemplo)";
        return parsed;
      }
      // Later "=" signs stay in the value, and "--year=" stores an empty one.
      parsed.options[name].push_back(word.substr(equals + 1));
      continue;
    }
    // With three words and a two-value option at index 1, one word is left, so it is refused.
    const std::size_t wordsLeft = arguments.size() - 1 - i;
    if (wordsLeft < static_cast<std::size_t>(spec->valueCount)) {
      parsed.error = "a opção " + word + " precisa de " + std::to_string(spec->valueCount) +
                     (spec->valueCount == 1 ? " valor" : " valores");
      return parsed;
    }
    // The lookup creates the entry even when the option takes no values, which is how a plain flag
    // is recorded.
    std::vector<std::string>& values = parsed.options[word];
    // Values are taken as they stand, even with a leading dash, and advancing i keeps them from
    // being read again as options.
    for (int k = 0; k < spec->valueCount; ++k) values.push_back(arguments[++i]);
  }
  return parsed;
}

std::optional<std::string> CheckFieldText(const std::string& option, const std::string& text,
                                          const EntryField& field) {
  // An empty set allows any character. Empty text passes both checks.
  const std::string_view allowed = field.characters;
  for (char c : text) {
    if (!allowed.empty() && allowed.find(c) == std::string_view::npos) {
      return "valor inválido para " + option + ": \"" + text + "\" (o campo aceita apenas " +
             (allowed == Digits           ? std::string("dígitos")
              : allowed == DigitsAndPoint ? std::string("dígitos e \".\"")
                                          : std::string("dígitos, \".\" e \"-\"")) +
             ")";
    }
  }
  if (text.size() > field.maxLength) {
    return "valor inválido para " + option + ": \"" + text + "\" (o campo aceita no máximo " +
           std::to_string(field.maxLength) + " caracteres)";
  }
  return std::nullopt;
}

}  // namespace termalis::cli
