// Checks every `#include "..."` under a source root against the layers the build declares.
//
// The description file (written by CMake from the game_library calls) has two kinds of lines:
//   target <name> <folder> [<dependency target>...]
//   level <target> <entry> [<entry>...]
// A target owns its folder (the longest folder that prefixes a path wins). It may include its own
// headers and those of the targets it names, nothing else. Inside a target, `level` lines list its
// entries (sub-folders or files, relative to the folder) bottom up; a file may include files of its
// own entry or of a lower level, never of its own level or above (unit tests may reach any level of
// their own target). A target without levels is flat.
//
// Folders are checked too, so that the tree reads as the layers: a folder holds the targets whose
// folders lie under it, and no two sibling folders (two top folders of the source root, or two
// sub-folders of one folder) may include each other, even where every target-level include is
// allowed (a low target inside a high folder makes such a pair). Unit tests and testing folders are
// left out there, as they are built into test binaries. Every target folder, and every top folder
// that holds targets, has a README.md.
//
// Usage: layer_check <description> <source root>. Prints one line per fault; exit 1 when any.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Target {
    std::string name;
    std::string folder;  // relative to the source root, no trailing slash
    std::vector<std::string> deps;
    // entry (relative to folder) -> level index, bottom up
    std::map<std::string, int> levels;
};

struct Placement {
    const Target* target = nullptr;
    std::string entry;  // empty when the target declares no levels
    int level = -1;
};

bool StartsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

class Layers {
public:
    bool Read(const std::string& file, std::vector<std::string>& faults) {
        std::ifstream in(file);
        if (!in) {
            faults.push_back("cannot read the layer description " + file);
            return false;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::istringstream words(line);
            std::string kind;
            if (!(words >> kind) || kind[0] == '#') continue;
            std::vector<std::string> rest;
            for (std::string w; words >> w;) rest.push_back(w);
            const std::string where = file + ":" + std::to_string(number) + ": ";
            if (kind == "target" && rest.size() >= 2) {
                Target t;
                t.name = rest[0];
                t.folder = rest[1];
                t.deps.assign(rest.begin() + 2, rest.end());
                if (!targets_.emplace(t.name, t).second) faults.push_back(where + "target declared twice");
            } else if (kind == "level" && rest.size() >= 2) {
                auto it = targets_.find(rest[0]);
                if (it == targets_.end()) {
                    faults.push_back(where + "level for an unknown target " + rest[0]);
                    continue;
                }
                const int index = levelCount_[rest[0]]++;
                for (size_t i = 1; i < rest.size(); ++i) {
                    if (!it->second.levels.emplace(rest[i], index).second)
                        faults.push_back(where + "entry " + rest[i] + " placed twice");
                }
            } else {
                faults.push_back(where + "cannot read this line");
            }
        }
        for (const auto& [name, t] : targets_) {
            for (const auto& d : t.deps) {
                if (!targets_.count(d))
                    faults.push_back("target " + name + " depends on unknown target " + d);
            }
        }
        CheckAcyclic(faults);
        return true;
    }

    // Which target and entry hold a path relative to the source root; null target when none.
    Placement Place(const std::string& path) const {
        Placement p;
        for (const auto& [name, t] : targets_) {
            if (StartsWithFolder(path, t.folder) &&
                (p.target == nullptr || t.folder.size() > p.target->folder.size()))
                p.target = &t;
        }
        if (p.target == nullptr || p.target->levels.empty()) return p;
        const std::string inner = path.substr(p.target->folder.size() + 1);
        // A root file also answers to its stem, so "result" covers result.h, result.cpp and
        // result_test.cpp.
        std::string stem;
        if (inner.find('/') == std::string::npos) {
            stem = fs::path(inner).stem().string();
            if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, "_test") == 0)
                stem.resize(stem.size() - 5);
        }
        for (const auto& [entry, level] : p.target->levels) {
            const bool holds = inner == entry || StartsWithFolder(inner, entry) || stem == entry;
            if (holds && entry.size() > p.entry.size()) {
                p.entry = entry;
                p.level = level;
            }
        }
        return p;
    }

    const std::map<std::string, Target>& Targets() const { return targets_; }

private:
    void CheckAcyclic(std::vector<std::string>& faults) const {
        std::map<std::string, int> state;  // 1 visiting, 2 done
        std::vector<std::string> stack;
        std::function<void(const std::string&)> visit = [&](const std::string& n) {
            state[n] = 1;
            stack.push_back(n);
            auto it = targets_.find(n);
            if (it != targets_.end()) {
                for (const auto& d : it->second.deps) {
                    if (state[d] == 1) {
                        std::string loop;
                        auto from = std::find(stack.begin(), stack.end(), d);
                        for (; from != stack.end(); ++from) loop += *from + " -> ";
                        faults.push_back("dependency loop: " + loop + d);
                    } else if (state[d] == 0) {
                        visit(d);
                    }
                }
            }
            stack.pop_back();
            state[n] = 2;
        };
        for (const auto& [name, t] : targets_) {
            if (state[name] == 0) visit(name);
        }
    }

    std::map<std::string, Target> targets_;
    std::map<std::string, int> levelCount_;
};

bool IsTest(const std::string& rel) {
    return rel.find("/testing/") != std::string::npos ||
           (rel.size() > 9 && rel.compare(rel.size() - 9, 9, "_test.cpp") == 0);
}

bool IsSource(const fs::path& p) {
    const auto ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

std::vector<std::string> Components(const std::string& folder) {
    std::vector<std::string> parts;
    std::stringstream in(folder);
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    return parts;
}

// Includes between sibling folders: (parent, from child, to child) -> the first include seen and
// how many there are.
class FolderIncludes {
public:
    void Add(const Target& from, const Target& to, const std::string& where) {
        const auto a = Components(from.folder);
        const auto b = Components(to.folder);
        size_t common = 0;
        while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
        // A target inside the other's folder is a parent and its child, not two siblings.
        if (common == a.size() || common == b.size()) return;
        std::string parent;
        for (size_t i = 0; i < common; ++i) parent += (i ? "/" : "") + a[i];
        auto& edge = edges_[{parent, a[common], b[common]}];
        if (edge.count++ == 0) edge.first = where;
    }

    void Check(std::vector<std::string>& faults) const {
        for (const auto& [key, edge] : edges_) {
            const auto& [parent, from, to] = key;
            if (from > to) continue;
            auto back = edges_.find({parent, to, from});
            if (back == edges_.end()) continue;
            const std::string what = parent.empty() ? "top folders " + from + " and " + to
                                                    : "sub-folders " + from + " and " + to + " of " + parent;
            faults.push_back(what + " include each other: " + std::to_string(edge.count) +
                             " include(s) from " + from + " (first " + edge.first + "), " +
                             std::to_string(back->second.count) + " back (first " + back->second.first + ")");
        }
    }

private:
    struct Edge {
        int count = 0;
        std::string first;
    };
    std::map<std::tuple<std::string, std::string, std::string>, Edge> edges_;
};

void CheckReadmes(const Layers& layers, const fs::path& root, std::vector<std::string>& faults) {
    std::set<std::string> tops;
    for (const auto& [name, t] : layers.Targets()) {
        if (fs::is_directory(root / t.folder) && !fs::exists(root / t.folder / "README.md"))
            faults.push_back(t.folder + ": a target folder without a README.md");
        tops.insert(Components(t.folder).front());
    }
    for (const auto& top : tops) {
        bool isTarget = false;
        for (const auto& [name, t] : layers.Targets()) isTarget = isTarget || t.folder == top;
        if (!isTarget && fs::is_directory(root / top) && !fs::exists(root / top / "README.md"))
            faults.push_back(top + ": a top folder of targets without a README.md");
    }
}

void CheckFile(const Layers& layers, const fs::path& root, const std::string& rel, FolderIncludes& folders,
               std::vector<std::string>& faults) {
    const Placement from = layers.Place(rel);
    if (from.target == nullptr) return;  // not part of a declared target
    if (!from.target->levels.empty() && from.entry.empty()) {
        faults.push_back(rel + ": not placed in the levels of " + from.target->name);
        return;
    }
    std::ifstream in(root / rel);
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1].str();
        const std::string where = rel + ":" + std::to_string(number) + ": includes \"" + target + "\"";
        // Includes relative to the including file are not used in this tree; say so rather than guess.
        if (!fs::exists(root / target)) {
            faults.push_back(where + ", which is not a path under the source root");
            continue;
        }
        const Placement to = layers.Place(target);
        if (to.target == nullptr) {
            faults.push_back(where + ", which belongs to no target");
            continue;
        }
        if (to.target != from.target) {
            if (!IsTest(rel)) folders.Add(*from.target, *to.target, rel + ":" + std::to_string(number));
            const auto& deps = from.target->deps;
            if (std::find(deps.begin(), deps.end(), to.target->name) == deps.end())
                faults.push_back(where + " of " + to.target->name + ", which " + from.target->name +
                                 " does not depend on");
            continue;
        }
        // A unit test is built into the folder's test binary, not its library, so it may reach
        // any level of its own target (the helper it tests may sit below what it checks with).
        if (from.target->levels.empty() || to.entry == from.entry || IsTest(rel)) continue;
        if (to.entry.empty()) {
            faults.push_back(where + ", which is not placed in the levels of " + from.target->name);
        } else if (to.level >= from.level) {
            faults.push_back(where + " of " + to.entry + (to.level == from.level ? ", beside " : ", above ") +
                             from.entry + " in " + from.target->name);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layer_check <layer description> <source root>\n";
        return 2;
    }
    const fs::path root = argv[2];
    std::vector<std::string> faults;
    Layers layers;
    layers.Read(argv[1], faults);

    std::vector<std::string> files;
    for (const auto& [name, t] : layers.Targets()) {
        const fs::path folder = root / t.folder;
        if (!fs::is_directory(folder)) {
            faults.push_back("target " + name + ": no folder " + t.folder);
            continue;
        }
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (e.is_regular_file() && IsSource(e.path()))
                files.push_back(fs::relative(e.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    FolderIncludes folders;
    for (const auto& f : files) CheckFile(layers, root, f, folders, faults);
    folders.Check(faults);
    CheckReadmes(layers, root, faults);

    for (const auto& f : faults) std::cout << f << "\n";
    if (!faults.empty()) {
        std::cout << faults.size() << " layer fault(s)\n";
        return 1;
    }
    std::cout << files.size() << " files follow the layers\n";
    return 0;
}
