/*
 * Checks the endpoint table, that each index has its own path, and how ComposeUrl joins the base,
 * the path and the query.
 */
#include "server/endpoints.h"

#include <gtest/gtest.h>

#include <set>

namespace vorax {
namespace {

TEST(EndpointsTest, TableIsOrderedAndComplete) {
    EXPECT_EQ(EndpointPath(TEndpoint::TemplateVersion), "xmdata/gettemplateversion.jsp");
    EXPECT_EQ(EndpointPath(TEndpoint::ProjectState), "daomodule/getxmstate.action");
    EXPECT_EQ(EndpointPath(TEndpoint::DataMd5), "daomodule/getxmxmlmd5.action");
    std::set<std::string_view> paths;
    // Every index below kEndpointCount must map to a path of its own; a duplicate would shrink the
    // set below the count.
    for (int i = 0; i < kEndpointCount; ++i)
        paths.insert(EndpointPath(static_cast<TEndpoint>(i)));
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(kEndpointCount));
}

TEST(EndpointsTest, ComposesWithQueryInGivenOrderUnencoded) {
    EXPECT_EQ(
        ComposeUrl("http://h/p/", TEndpoint::ProjectData, {{"xmguid", "{G}"}, {"xmpass", "a b"}, {"rwguid", "R"}}),
        "http://h/p/daomodule/getxm.action?xmguid={G}&xmpass=a b&rwguid=R");
    // With no pairs, no '?' is added.
    EXPECT_EQ(ComposeUrl("http://h/", TEndpoint::ProjectState), "http://h/daomodule/getxmstate.action");
}

} // namespace
} // namespace vorax
