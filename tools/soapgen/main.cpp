// soapgen: turns contract descriptions into C++ binding classes and registration tables.
//   soapgen module <File>.contract <output dir> [<depfile>]
//   soapgen all <output dir> <Module>...
#include "ContractError.h"
#include "ModuleGenerator.h"
#include "ModuleModel.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Writes only when the content changed, so that unchanged output does not rebuild.
void writeIfChanged(const fs::path& path, const std::string& content)
{
  // Binary mode on both streams makes the comparison byte for byte, without newline translation. A
  // missing file leaves the stream failed, so the content is written even when it is empty.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream old;
  old << in.rdbuf();
  if (in && old.str() == content)
    return;
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

// The contract files a module reads: itself and what it includes, for the build's depfile.
std::vector<std::string> inputsOf(const fs::path& contract)
{
  std::vector<std::string> inputs{fs::absolute(contract).string()};
  std::ifstream in(contract);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("include ", 0) == 0) {
      // The name runs from index 8 to the next blank, # or carriage return: "include Base.contract
      // # x" stops at 21 and gives 13 characters. With no such character the length is huge and
      // substr cuts it at the line end.
      const std::string included = line.substr(8, line.find_first_of(" #\r", 8) - 8);
      // Included names are relative to the directory of the including contract, not to the working
      // directory.
      for (const std::string& nested : inputsOf(contract.parent_path() / included))
        inputs.push_back(nested);
    }
  return inputs;
}

int generateModule(const fs::path& contract, const fs::path& outDir, const std::string& depfile)
{
  // The contract is resolved before anything is written, so a contract that fails to resolve
  // leaves the existing output untouched.
  const soapgen::Module module = soapgen::resolveModule(contract.string());
  const soapgen::ModuleGenerator generator(module);
  fs::create_directories(outDir);
  writeIfChanged(outDir / (module.name + ".h"), generator.header());
  writeIfChanged(outDir / (module.name + ".cpp"), generator.source());
  if (!depfile.empty()) {
    // The rule names only the .cpp as target, with absolute paths, so it does not depend on the
    // directory the build runs in.
    std::string rule = fs::absolute(outDir / (module.name + ".cpp")).string() + ":";
    for (const std::string& input : inputsOf(contract))
      rule += " " + input;
    writeIfChanged(depfile, rule + "\n");
  }
  return 0;
}

int generateAll(const fs::path& outDir, const std::vector<std::string>& modules)
{
  fs::create_directories(outDir);
  writeIfChanged(outDir / "SoapBindings.h", soapgen::allBindingsHeader());
  writeIfChanged(outDir / "SoapBindings.cpp", soapgen::allBindingsSource(modules));
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  // The program name is dropped, so args[0] is the command.
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() >= 3 && args[0] == "module")
      return generateModule(args[1], args[2], args.size() > 3 ? args[3] : std::string());
    if (args.size() >= 2 && args[0] == "all")
      return generateAll(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    std::cerr << "usage: soapgen module <File>.contract <output dir> [<depfile>]\n"
                 "       soapgen all <output dir> <Module>...\n";
    // Exit code 2 means a wrong command line, 1 a failed generation and 0 success.
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "soapgen: " << error.what() << "\n";
    return 1;
  }
}
