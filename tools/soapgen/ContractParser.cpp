/*
 * Turns the text of one contract file into a ContractFile, one logical line at a time. The first
 * word of a line picks its handler, which checks the remaining words and stores the result in
 * file_, while items records the order in which the separate vectors were filled. Input order
 * matters: notation and elements lines set defaults for the complex lines after them, and result,
 * params and operation lines attach to the latest interface. Prefixes, module letters and type
 * names are stored as written, not looked up. A mistake reported through fail ends the parse with
 * the current line's place.
 */
#include "ContractError.h"
#include "ContractFile.h"
#include "LogicalLine.h"
#include "Text.h"

#include <set>

namespace soapgen {

namespace {

// These three sets are the flags withoutFlags accepts in each position, and a new flag has to be
// added here before a contract can use it. They differ on purpose of position: "optional" is
// accepted on members and results but rejected on parameters.
const std::set<std::string> memberFlagNames{"optional", "required", "nillable", "notnil", "inline",
                                            "unqualified", "ref", "item", "no-item-option"};
const std::set<std::string> paramFlagNames{"in-out", "out", "ns", "info", "noinfo", "nillable",
                                           "notnil", "unqualified", "item"};
const std::set<std::string> resultFlagNames{"name", "optional", "nillable", "unqualified", "item", "ns"};

// Holds the state of a single parse. parse moves file_ out at the end, so an instance serves one
// text only.
class Parser {
public:
  Parser(const std::string& path) { file_.path = path; }

  ContractFile parse(const std::string& text)
  {
    for (const LogicalLine& line : readLogicalLines(file_.path, text)) {
      // fail and place read the position through line_, which points into the sequence this loop
      // walks. Both may therefore be called only while a directive is being handled.
      line_ = &line;
      directive(line);
    }
    return std::move(file_);
  }

private:
  [[noreturn]] void fail(const std::string& message) const
  {
    throw ContractError(line_->file, line_->line, message);
  }

  Place place() const { return {line_->file, line_->line}; }

  // Needs at least one word in the head, since head[0] is read unchecked. Handlers with a fixed
  // word count get the head, those that read longer text get line.all(), and complexLine gets the
  // whole line because it parses head and body separately.
  void directive(const LogicalLine& line)
  {
    const std::vector<std::string> head = words(line.head);
    const std::string& keyword = head[0];
    if (keyword == "module") return moduleLine(head);
    if (keyword == "include") return includeLine(head);
    if (keyword == "ns") return namespaceLine(line.all());
    if (keyword == "modules") return lettersLine(words(line.all()));
    if (keyword == "notation") return notationLine(head);
    if (keyword == "elements") return elementsLine(head);
    if (keyword == "element") return elementRenameLine(line.all());
    if (keyword == "interface") return interfaceLine(words(line.all()));
    if (keyword == "result") return resultLine(words(line.all()));
    if (keyword == "params") return paramsLine(head);
    if (keyword == "operation") return operationLine(line.all());
    if (keyword == "complex") return complexLine(line);
    if (keyword == "array" || keyword == "enum" || keyword == "alias") return namedLine(line.all());
    if (keyword == "order") return orderLine(line.all());
    fail("unknown directive \"" + keyword + "\"");
  }

  void moduleLine(const std::vector<std::string>& head)
  {
    // A second module line fails even if it repeats the same name.
    if (head.size() != 2 || !file_.module.empty())
      fail("write one \"module <Name>\" line");
    file_.module = head[1];
  }

  void includeLine(const std::vector<std::string>& head)
  {
    if (head.size() != 2)
      fail("write \"include <File>.contract\"");
    file_.includes.push_back(head[1]);
    file_.items.push_back({ContractFile::ItemKind::Include, file_.includes.size() - 1});
  }

  // Splits at the first '=', so a later '=' inside a quoted URI stays in the value. The left side
  // must be exactly the keyword and a prefix.
  void namespaceLine(const std::string& text)
  {
    const auto equals = text.find('=');
    const std::vector<std::string> left = words(text.substr(0, equals));
    if (equals == std::string::npos || left.size() != 2)
      fail("write \"ns <prefix> = <namespace> [setting <NAME>]\"");
    std::string value = trim(text.substr(equals + 1));
    // The setting has to come off before the value is compared, because the comparisons below are
    // exact: "default setting SHOP_NS" must be reduced to "default" first.
    const std::string setting = settingOf(value);
    std::string uri;
    // The CLR namespace is appended to the data contract base, so "DC:Shop.Orders" gives a URI
    // ending in "/2004/07/Shop.Orders".
    if (startsWith(value, "DC:"))
      uri = "http://schemas.datacontract.org/2004/07/" + trim(value.substr(3));
    else if (value == "default")
      uri = "http://tempuri.org/";
    else if (value == "wcf-arrays")
      uri = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
    else if (value == "wcf-message")
      uri = "http://schemas.microsoft.com/Message";
    else if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      uri = unquote(value);
    else
      fail("unknown namespace \"" + value + "\" (DC:<CLR namespace>, default, wcf-arrays, wcf-message or \"<uri>\")");
    // Repeating a binding with the same URI is accepted; binding the prefix to a different one is
    // an error.
    const auto known = file_.namespaces.find(left[1]);
    if (known != file_.namespaces.end() && known->second != uri)
      fail("prefix " + left[1] + " is already bound to " + known->second);
    file_.namespaces[left[1]] = uri;
    // Keyed by URI rather than prefix, so two prefixes bound to the same URI share one setting,
    // and the last one given wins.
    if (!setting.empty())
      file_.namespaceSettings[uri] = setting;
  }

  // Takes a trailing "setting <NAME>" off the value: the deployment setting that may replace
  // the namespace at registration.
  std::string settingOf(std::string& value) const
  {
    // The search includes the blanks on both sides, nine characters in all, which is the offset
    // used below to reach the name. Without a match the value is left untouched and the result is
    // empty.
    const auto at = value.rfind(" setting ");
    if (at == std::string::npos)
      return {};
    const std::string name = trim(value.substr(at + 9));
    if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
      fail("a setting name is made of upper-case letters, digits and '_'");
    value = trim(value.substr(0, at));
    return name;
  }

  void lettersLine(const std::vector<std::string>& list)
  {
    // Starts at 1 to skip the keyword. "A=Orders" maps A to Orders, and a letter given again takes
    // the later module.
    for (std::size_t i = 1; i < list.size(); ++i) {
      const auto equals = list[i].find('=');
      if (equals == std::string::npos)
        fail("write \"modules <Letter>=<Module> ...\"");
      file_.letters[list[i].substr(0, equals)] = list[i].substr(equals + 1);
    }
  }

  void notationLine(const std::vector<std::string>& head)
  {
    if (head.size() != 2 || (head[1] != "wcf" && head[1] != "asmx" && head[1] != "rpc"))
      fail("write \"notation wcf\", \"notation asmx\" or \"notation rpc\"");
    notation_ = head[1];
  }

  void elementsLine(const std::vector<std::string>& head)
  {
    if (head.size() != 2 || (head[1] != "wire" && head[1] != "none"))
      fail("write \"elements wire\" or \"elements none\"");
    elementsByWire_ = head[1] == "wire";
  }

  void elementRenameLine(const std::string& text)
  {
    // Parentheses become blanks, so "(A of T)" and "A of T" read the same, and one line can hold
    // several renames separated by commas.
    std::string list = text.substr(std::string("element").size());
    list = replaceAll(replaceAll(list, "(", " "), ")", " ");
    for (const std::string& item : splitTopLevel(list, ',')) {
      const std::vector<std::string> parts = words(item);
      if (parts.size() != 3 || parts[1] != "of")
        fail("write \"element <ElementClass> of <TypeClass>\"");
      file_.elementRenames.push_back({place(), parts[0], parts[2]});
    }
  }

  // Gives an empty string both for a word with another key and for an empty value. Callers that
  // must tell these apart test the key first, as interfaceLine does.
  static std::string valueOf(const std::string& word, const std::string& key)
  {
    return startsWith(word, key + "=") ? unquote(word.substr(key.size() + 1)) : std::string();
  }

  void interfaceLine(const std::vector<std::string>& list)
  {
    if (list.size() < 2)
      fail("write \"interface <Name> ns=<prefix> encoding=\\\"..\\\" action=\\\"..\\\" style=document|rpc\"");
    // The initializers are positional and follow the field order of InterfaceDecl, so a field
    // inserted there has to be inserted here too.
    InterfaceDecl decl{place(), list[1], {}, {}, {}, {}, false, {}, {}, {}, "none", {}};
    // encoding and action may be given as empty strings, so their presence is tracked apart from
    // their values; an empty ns or style is rejected.
    bool hasEncoding = false, hasAction = false;
    for (std::size_t i = 2; i < list.size(); ++i) {
      const std::string& word = list[i];
      if (startsWith(word, "ns=")) decl.prefix = valueOf(word, "ns");
      else if (startsWith(word, "encoding=")) decl.encoding = valueOf(word, "encoding"), hasEncoding = true;
      else if (startsWith(word, "action=")) decl.action = valueOf(word, "action"), hasAction = true;
      else if (startsWith(word, "style=")) decl.style = valueOf(word, "style");
      else fail("unknown interface option \"" + word + "\"");
    }
    if (decl.prefix.empty() || !hasEncoding || !hasAction || (decl.style != "document" && decl.style != "rpc"))
      fail("an interface needs ns=, encoding=, action= and style=document|rpc");
    file_.interfaces.push_back(decl);
    file_.items.push_back({ContractFile::ItemKind::Interface, file_.interfaces.size() - 1});
  }

  // The reference points into file_.interfaces and becomes invalid once another interface is
  // appended, so callers use it only within their own line.
  InterfaceDecl& currentInterface()
  {
    if (file_.interfaces.empty())
      fail("this line belongs after an interface line");
    return file_.interfaces.back();
  }

  void resultLine(const std::vector<std::string>& list)
  {
    InterfaceDecl& intf = currentInterface();
    intf.hasResultDefaults = true;
    // Options add to what an earlier result line set for this interface: a name or prefix replaces
    // the old one, while flags accumulate.
    for (std::size_t i = 1; i < list.size(); ++i) {
      const std::string& word = list[i];
      if (startsWith(word, "name=")) intf.resultName = valueOf(word, "name");
      else if (startsWith(word, "ns=")) intf.resultPrefix = valueOf(word, "ns");
      else if (word == "optional" || word == "nillable" || word == "unqualified") intf.resultDefaults[word] = "";
      else fail("unknown result option \"" + word + "\"");
    }
    if (intf.resultName.empty())
      fail("a result line needs name=\"...\"");
  }

  void paramsLine(const std::vector<std::string>& head)
  {
    if (head.size() != 2 || (head[1] != "wcf" && head[1] != "none" && head[1] != "explicit"))
      fail("write \"params wcf\", \"params none\" or \"params explicit\"");
    currentInterface().paramsMode = head[1];
  }

  // Peels a type from the right: marks first, then "[]", then the name. "Pedido7[]!" gives mark
  // '!', array true and name "Pedido7". If several marks follow each other, the leftmost is kept,
  // because it is removed last.
  TypeUse typeUse(std::string text)
  {
    TypeUse use;
    text = trim(text);
    while (!text.empty() && (text.back() == '!' || text.back() == '?')) {
      use.mark = text.back();
      text = trim(text.substr(0, text.size() - 1));
    }
    if (text.size() > 2 && text.substr(text.size() - 2) == "[]") {
      use.array = true;
      text = trim(text.substr(0, text.size() - 2));
    }
    // This is the one spelling with a blank that is accepted, so it has to be replaced before the
    // check for blanks below.
    if (text == "XML document")
      text = "xml";
    if (text.empty() || text.find(' ') != std::string::npos)
      fail("\"" + text + "\" is not a type");
    use.name = text;
    return use;
  }

  // "{a, b=c}" into flags, checked against the names allowed there.
  Flags flagsOf(const std::string& text, const std::set<std::string>& allowed)
  {
    Flags flags;
    for (const std::string& item : splitTopLevel(text, ',')) {
      const auto equals = item.find('=');
      const std::string key = trim(item.substr(0, equals));
      if (!allowed.count(key))
        fail("unknown flag \"" + key + "\"");
      // A flag without '=' is stored with an empty value, so its presence is tested with count and
      // not by its value. A key given twice keeps the last value.
      flags[key] = equals == std::string::npos ? std::string() : unquote(trim(item.substr(equals + 1)));
    }
    return flags;
  }

  // Splits "name: Type... {flags}" and removes the flags part.
  std::pair<std::string, Flags> withoutFlags(const std::string& item, const std::set<std::string>& allowed)
  {
    // Takes the first '{' and the first '}' after it, so flag values can't contain braces. Text
    // behind the group is kept: "a: int {item=x} (note)" leaves "a: int (note)". An item without
    // braces is returned unchanged.
    const auto open = item.find('{');
    if (open == std::string::npos)
      return {item, {}};
    const auto close = item.find('}', open);
    if (close == std::string::npos)
      fail("\"{\" without \"}\" in \"" + item + "\"");
    return {trim(item.substr(0, open)) + item.substr(close + 1), flagsOf(item.substr(open + 1, close - open - 1), allowed)};
  }

  std::pair<std::string, std::string> nameAndType(const std::string& item)
  {
    const auto colon = item.find(':');
    if (colon == std::string::npos)
      fail("\"" + item + "\" is not \"name: Type\"");
    return {trim(item.substr(0, colon)), trim(item.substr(colon + 1))};
  }

  // Accepts a direction either as a flag, "{out}", or as a marker, "(out)". Markers are cut out
  // before the name and type are split, since typeUse would otherwise see them as part of the
  // type. Both spellings end up in flags, and decl.direction is derived from there.
  ParamDecl param(const std::string& text)
  {
    auto [rest, flags] = withoutFlags(text, paramFlagNames);
    ParamDecl decl;
    for (const char* direction : {"(in-out)", "(out)"}) {
      const auto pos = rest.find(direction);
      if (pos != std::string::npos) {
        rest.erase(pos, std::string(direction).size());
        // Drops the parentheses: "(out)" has five characters, and the three from index 1 are
        // "out".
        flags[std::string(direction).substr(1, std::string(direction).size() - 2)] = "";
      }
    }
    auto [name, type] = nameAndType(rest);
    decl.name = name;
    decl.type = typeUse(type);
    decl.flags = flags;
    if (flags.count("in-out")) decl.direction = "in-out";
    // Tested last, so "out" wins if both directions are present.
    if (flags.count("out")) decl.direction = "out";
    return decl;
  }

  void operationLine(const std::string& text)
  {
    InterfaceDecl& intf = currentInterface();
    const auto open = text.find('(');
    if (open == std::string::npos)
      fail("write \"operation <Name>(<params>) -> <Result>\"");
    // Finds the parenthesis that matches the first one, because parameters may contain "(out)" or
    // "(in-out)". In "Get(id: int (out)) -> none" the depth goes 1, 2, 1, 0, and the scan stops at
    // the outer one. If the depth never returns to 0, close reaches the end of the text.
    int depth = 0;
    std::size_t close = open;
    for (; close < text.size(); ++close) {
      depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
      if (depth == 0)
        break;
    }
    if (close >= text.size())
      fail("the parameter list has no closing parenthesis");
    OperationDecl op{place(), trim(text.substr(std::string("operation").size(), open - std::string("operation").size())), {}, {}, {}};
    const std::string params = trim(text.substr(open + 1, close - open - 1));
    if (params != "none")
      for (const std::string& item : splitTopLevel(params, ','))
        op.params.push_back(param(item));
    std::string rest = trim(text.substr(close + 1));
    if (!startsWith(rest, "->"))
      fail("the operation needs \"-> <Result>\" or \"-> none\"");
    // Flags are taken off before the remark is cut at '(', because that cut drops the rest of the
    // text and would take flags behind the remark with it.
    auto [result, flags] = withoutFlags(trim(rest.substr(2)), resultFlagNames);
    const auto note = result.find('(');
    result = trim(result.substr(0, note));
    // For "none" op.result stays empty, which is how an operation without a result is told apart.
    if (result != "none")
      op.result = typeUse(result);
    op.resultFlags = flags;
    intf.operations.push_back(op);
  }

  // Reads all words from index from to the end, so callers stop their own loop after it. The words
  // are joined again and split at commas and then at blanks, so either separates entries: "A,
  // B=TFoo C" gives A, B with class TFoo, and C. An entry without '=' has an empty class name.
  std::vector<ModuleClass> inList(const std::vector<std::string>& list, std::size_t from)
  {
    std::vector<ModuleClass> result;
    std::string joined;
    for (std::size_t i = from; i < list.size(); ++i)
      joined += list[i] + " ";
    for (const std::string& item : splitTopLevel(joined, ',')) {
      for (const std::string& entry : words(item)) {
        const auto equals = entry.find('=');
        result.push_back({entry.substr(0, equals), equals == std::string::npos ? std::string() : entry.substr(equals + 1)});
      }
    }
    if (result.empty())
      fail("\"in\" needs at least one module");
    return result;
  }

  std::pair<std::string, std::string> prefixedWire(const std::string& word)
  {
    // Splits at the first colon and requires text on both sides, so neither part of the result is
    // empty.
    const auto colon = word.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == word.size())
      fail("\"" + word + "\" is not <prefix>:<WireName>");
    return {word.substr(0, colon), word.substr(colon + 1)};
  }

  void complexLine(const LogicalLine& line)
  {
    const std::vector<std::string> head = words(line.head);
    if (head.size() < 3)
      fail("write \"complex <Class> <prefix>:<Wire> ...\"");
    ComplexDecl decl;
    decl.place = place();
    decl.className = head[1];
    std::tie(decl.prefix, decl.wire) = prefixedWire(head[2]);
    // Copies the defaults in force at this point; a later notation or elements line doesn't change
    // complexes already read.
    decl.notation = notation_;
    decl.elementsByWire = elementsByWire_;
    for (std::size_t i = 3; i < head.size(); ++i) {
      const std::string& word = head[i];
      // A keyword that needs a value but is the last word fails the bounds test and falls through
      // to the "unknown word" error.
      if (word == "base" && i + 1 < head.size()) decl.base = head[++i];
      else if (word == "element" && i + 1 < head.size()) decl.element = head[++i];
      else if (word == "noelement") decl.element = std::string();
      else if (word == "members" && i + 1 < head.size()) decl.memberCount = std::stoi(head[++i]);
      else if (word == "unqualified") decl.unqualified = true;
      else if (word == "in") { decl.in = inList(head, i + 1); break; }
      else fail("unknown word \"" + word + "\" in a complex line");
    }
    std::string body = trim(line.body);
    // A closing full stop would otherwise become part of the last member's type, turning "int"
    // into "int.".
    if (!body.empty() && body.back() == '.')
      body.pop_back();
    for (const std::string& item : splitTopLevel(body, ',')) {
      auto [rest, flags] = withoutFlags(item, memberFlagNames);
      auto [name, type] = nameAndType(rest);
      // Flags are already off here, so stripNotes can cut everything from the first '(' without
      // losing them.
      decl.members.push_back({name, typeUse(stripNotes(type)), flags});
    }
    file_.complexes.push_back(decl);
    file_.items.push_back({ContractFile::ItemKind::Complex, file_.complexes.size() - 1});
  }

  // Drops parenthesised remarks such as "(a reference to the XML Schema schema element)".
  static std::string stripNotes(const std::string& text)
  {
    const auto open = text.find('(');
    return open == std::string::npos ? text : trim(text.substr(0, open));
  }

  void namedLine(const std::string& text)
  {
    // The blanks around '=' matter: in "enum Cor s:Cor in A=TCor = Red, Blue" the '=' inside
    // A=TCor must not end the head. Without a match the whole text is the head.
    const auto equals = text.find(" = ");
    const std::vector<std::string> head = words(text.substr(0, equals));
    if (head.size() < 3)
      fail("write \"" + head[0] + " <Class> <prefix>:<Wire> ...\"");
    NamedDecl decl;
    decl.place = place();
    decl.kind = head[0] == "array" ? NamedDecl::Kind::Array
        : head[0] == "enum"        ? NamedDecl::Kind::Enumeration
                                   : NamedDecl::Kind::StringAlias;
    decl.className = head[1];
    std::tie(decl.prefix, decl.wire) = prefixedWire(head[2]);
    for (std::size_t i = 3; i < head.size(); ++i) {
      // "of" is accepted for arrays only; in an enum or alias line it is reported as an unknown
      // word.
      if (head[i] == "of" && decl.kind == NamedDecl::Kind::Array && i + 1 < head.size()) decl.item = head[++i];
      else if (head[i] == "in") { decl.in = inList(head, i + 1); break; }
      else fail("unknown word \"" + head[i] + "\"");
    }
    if (decl.kind == NamedDecl::Kind::Array && decl.item.empty())
      fail("an array needs \"of <ItemType>\"");
    if (decl.kind == NamedDecl::Kind::Enumeration) {
      if (equals == std::string::npos)
        fail("an enumeration needs \"= <Value>, <Value>, ...\"");
      std::string values = trim(text.substr(equals + 3));
      if (!values.empty() && values.back() == '.')
        values.pop_back();
      decl.values = splitTopLevel(values, ',');
    }
    file_.named.push_back(decl);
    file_.items.push_back({ContractFile::ItemKind::Named, file_.named.size() - 1});
  }

  void orderLine(const std::string& text)
  {
    // Names from several order lines are appended in the order they appear.
    for (const std::string& name : splitTopLevel(text.substr(std::string("order").size()), ','))
      file_.order.push_back(name);
  }

  ContractFile file_;
  const LogicalLine* line_ = nullptr;
  // Both defaults apply until a line of the file changes them.
  std::string notation_ = "wcf";
  bool elementsByWire_ = false;
};

}  // namespace

ContractFile parseContractFile(const std::string& path, const std::string& text)
{
  // Each call uses a new Parser, so notation and elements settings don't carry over from one file
  // to the next.
  return Parser(path).parse(text);
}

}  // namespace soapgen
