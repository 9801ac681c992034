/*
 * Reads Event.xml: each element child of the root becomes a new event, filled from the element's
 * attributes through the event field table.
 */
#include "model/analyze_template_event.h"

#include "model/analyze_template_file.h"
#include "model/element_fields.h"

namespace vorax {

void TAnalyzeTemplateEvent::ReadEvents(std::string_view bytes, TTemplateEvents& events) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, "Event.xml");
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        ReadAttributes(node, events.AddNew(), EventFields(), "Event.xml");
    }
}

} // namespace vorax
