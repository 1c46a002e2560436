/*
 * Flattens a browser accessibility tree, given as a JSON array of nodes that refer to their
 * children by id, into AccessibleNode records. Nodes marked ignored are left out, and each
 * remaining node gathers the text of the static texts beneath it. The lookups then scan that flat
 * list in tree order and return a copy of the first match.
 */
#include "accessibility.h"

#include <QJsonObject>
#include <map>

std::vector<AccessibleNode> AccessibleNodes(const QJsonArray& tree)
{
    // Every node, ignored ones included, is indexed by id, so text below an ignored node is still
    // found. A repeated id keeps its last node.
    std::map<QString, QJsonObject> byId;
    for (const auto& value : tree)
        byId[value.toObject()["nodeId"].toString()] = value.toObject();
    std::vector<AccessibleNode> nodes;
    for (const auto& value : tree) {
        const QJsonObject node = value.toObject();
        if (node["ignored"].toBool())
            continue;
        AccessibleNode found;
        found.domNode = node["backendDOMNodeId"].toInt();
        found.role = node["role"].toObject()["value"].toString().toStdString();
        found.name = node["name"].toObject()["value"].toString().toStdString();
        for (const auto& property : node["properties"].toArray()) {
            const QJsonObject p = property.toObject();
            const QString name = p["name"].toString();
            const QJsonValue v = p["value"].toObject()["value"];
            // Only these three properties are kept. Each property's value is nested one level
            // further, in its own "value" object.
            if (name == "focused")
                found.focused = v.toBool();
            else if (name == "modal")
                found.modal = v.toBool();
            else if (name == "live")
                found.live = v.toString().toStdString();
        }
        // The text inside: the static texts below the node.
        std::vector<QString> below;
        for (const auto& child : node["childIds"].toArray())
            below.push_back(child.toString());
        // The walk uses a stack, so sibling texts join last child first, with no separator: static
        // texts "a" then "b" give "ba". An id missing from the index yields an empty object, which
        // adds nothing and has no children.
        while (!below.empty()) {
            const QJsonObject child = byId[below.back()];
            below.pop_back();
            if (child["role"].toObject()["value"].toString() == "StaticText")
                found.text += child["name"].toObject()["value"].toString().toStdString();
            for (const auto& grandchild : child["childIds"].toArray())
                below.push_back(grandchild.toString());
        }
        nodes.push_back(found);
    }
    return nodes;
}

std::optional<AccessibleNode> FindNode(const std::vector<AccessibleNode>& nodes, const std::string& role,
                                       const std::string& name)
{
    // An empty name matches any name, so FindNode(nodes, "dialog") returns the first dialog in
    // tree order.
    for (const auto& node : nodes)
        if (node.role == role && (name.empty() || node.name == name))
            return node;
    return std::nullopt;
}

// A node without a backendDOMNodeId gets the default 0, so asking for 0 returns the first such
// node.
std::optional<AccessibleNode> FindNode(const std::vector<AccessibleNode>& nodes, int domNode)
{
    for (const auto& node : nodes)
        if (node.domNode == domNode)
            return node;
    return std::nullopt;
}

std::vector<AccessibleNode> NodesWithRole(const std::vector<AccessibleNode>& nodes, const std::string& role)
{
    std::vector<AccessibleNode> found;
    for (const auto& node : nodes)
        if (node.role == role)
            found.push_back(node);
    return found;
}
