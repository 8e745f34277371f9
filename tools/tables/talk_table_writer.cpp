/*
 * Turns rows of talk and skill settings into XML documents. The public writers first build a tree
 * of Node objects, merging rows that share a path, and Document then prints it depth first behind
 * the XML declaration. Names and texts stay plain in the tree; scrambling and escaping happen
 * while printing, so path lookups compare readable names.
 */
#include "talk_table_writer.h"

#include <memory>

#include "data/items/text_scrambler.h"

namespace tables {
namespace {

// One element: its children keep their order; a path reuses the children
// already there, while the lines of a row each get an element of their own.
struct Node {
    std::string name;
    std::string text;
    std::vector<std::unique_ptr<Node>> children;

    // Finds the first child of that name or appends a new one. The returned pointer stays valid
    // while siblings are added, because the vector holds pointers and the nodes themselves do not
    // move.
    Node* Child(const std::string& childName) {
        for (auto& child : children)
            if (child->name == childName) return child.get();
        children.push_back(std::make_unique<Node>());
        children.back()->name = childName;
        return children.back().get();
    }
    // Appends without looking for the name, so two lines for one event become two elements side by
    // side.
    void AddLeaf(const std::string& leafName, const std::string& leafText) {
        children.push_back(std::make_unique<Node>());
        children.back()->name = leafName;
        children.back()->text = leafText;
    }
};

std::string Stored(std::string text, bool scrambled) {
    if (scrambled) ScrambleBytes(text.data(), text.size());
    return text;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

void Write(const Node& node, bool scrambled, int depth, std::string& out) {
    const std::string indent(size_t(depth) * 2, ' ');
    // Stored once and used for both tags, so that they match in scrambled form too.
    const std::string name = Stored(node.name, scrambled);
    out += indent + "<" + name + ">";
    if (node.children.empty()) {
        // Escaping comes after scrambling, so markup characters that scrambling yields are escaped
        // as well. A reader has to undo the two in reverse order. A node with children does not
        // print its own text.
        out += Escaped(Stored(node.text, scrambled));
    } else {
        out += "\r\n";
        for (const auto& child : node.children) Write(*child, scrambled, depth + 1, out);
        out += indent;
    }
    out += "</" + name + ">\r\n";
}

std::string Document(const Node& root, bool scrambled) {
    // The declaration stays plain even in a scrambled document.
    std::string out = "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\r\n";
    Write(root, scrambled, 0, out);
    return out;
}

}  // namespace

std::string WritePetTalkTable(const std::vector<PetTalkRow>& rows, bool scrambled) {
    Node root{"monster_talk_table", {}, {}};
    for (const PetTalkRow& row : rows) {
        // Rows for the same pet and hunger add to one element, in row order. A row without lines
        // still creates that element.
        Node* event = root.Child(row.pet)->Child(row.hunger);
        for (const std::string& line : row.lines) event->AddLeaf(row.event, line);
    }
    return Document(root, scrambled);
}

std::string WriteMonsterTalkTable(const std::vector<MonsterTalkRow>& rows, bool scrambled) {
    Node root{"enemy_monster_talk_table", {}, {}};
    for (const MonsterTalkRow& row : rows) {
        Node* monster = root.Child(row.monster);
        // A negative skill id leaves out the skill level: the lines become elements named after
        // the event. With skill id 5 the event is a parent and its lines are elements named "5".
        if (row.skillId < 0) {
            for (const std::string& line : row.lines) monster->AddLeaf(row.event, line);
            continue;
        }
        Node* event = monster->Child(row.event);
        for (const std::string& line : row.lines) event->AddLeaf(std::to_string(row.skillId), line);
    }
    return Document(root, scrambled);
}

std::string WriteMonsterSkillInfo(const std::vector<MonsterSkillRow>& rows, bool scrambled) {
    Node root{"Monster_Action_Table", {}, {}};
    for (const MonsterSkillRow& row : rows) {
        // An XML name cannot begin with a digit, hence the underscore: skill 5 becomes "_5".
        Node* skill = root.Child(row.monster)->Child("_" + std::to_string(row.skillId));
        // A setting that is switched off is left out rather than written as 0.
        if (row.hasAction) skill->AddLeaf("action", std::to_string(row.action));
        if (row.hasLoopType) skill->AddLeaf("loopType", std::to_string(row.loopType));
    }
    return Document(root, scrambled);
}

}  // namespace tables
