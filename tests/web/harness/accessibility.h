#pragma once
// The browser's accessibility tree as a screen reader gets it: each node's
// role, name and the properties the tests read.
#include <QJsonArray>
#include <optional>
#include <string>
#include <vector>

struct AccessibleNode {
    int domNode = 0; // the page's element it stands for (its backend node id)
    std::string role;
    std::string name;
    bool focused = false;
    bool modal = false;
    std::string live; // "polite", "assertive", or empty
    std::string text; // the names of the node's own static texts
};

// The nodes a screen reader meets, those the browser ignores left out.
std::vector<AccessibleNode> AccessibleNodes(const QJsonArray& tree);
std::optional<AccessibleNode> FindNode(const std::vector<AccessibleNode>& nodes, const std::string& role,
                                       const std::string& name = {});
std::optional<AccessibleNode> FindNode(const std::vector<AccessibleNode>& nodes, int domNode);
std::vector<AccessibleNode> NodesWithRole(const std::vector<AccessibleNode>& nodes, const std::string& role);
