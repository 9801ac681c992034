#include "model/analyze_template_event.h"

#include "model/analyze_template_file.h"
#include "model/xml_io.h"

namespace vorax {

void TAnalyzeTemplateEvent::ReadEvents(std::string_view bytes, TTemplateEvents& events) {
    pugi::xml_document document;
    pugi::xml_node root = TAnalyzeTemplateFile::StreamToNode(bytes, document, "Event.xml");
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        TTemplateEvent& event = events.AddNew();
        event.ID = AttrText(node, "ID");
        event.EventType = AttrText(node, "EventType");
        event.ControlName = AttrText(node, "ControlName");
        event.OnEvent = AttrText(node, "OnEvent");
        event.EventName = AttrText(node, "EventName");
        event.TableSource = AttrText(node, "TableSource");
        event.FormName = AttrText(node, "FormName");
    }
}

} // namespace vorax
