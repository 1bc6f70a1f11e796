// The viewer's network handle over the messenger transport, against the fake
// messenger client on the private Xvfb display.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundCore/oxPrint.h"
#include "tests/transport/messenger/oxFakeMessengerProcess.h"
#include "tests/viewerCore/oxViewerNetworkTestSupport.h"
#include "viewerCore/network/oxTransportHandle.h"
#include "xml/oxXmlBasicType.h"

namespace {

void configureMessenger(OxTransportHandle& handle, OxTransportHandle::NetworkMode mode) {
  handle.setTransportProtocol(OxComm::SKYPE);
  handle.setSkypeUser("bob");
  handle.setSkypeApp("app");
  handle.setNetworkMode(mode);
}

class TransportHandleMessengerGui : public ::testing::Test {
protected:
  void SetUp() override { waitOutRetryPause(); }
};

// The messenger accepts a write only after the client's reply has come, so a
// write that may not wait never gets through: the handle's writes, which have
// no limit, must wait for it.
TEST_F(TransportHandleMessengerGui, ARequestAndItsReplyGetThroughWithTheDefaultWriteTimeout) {
  OxFakeMessengerProcess fake;
  ASSERT_TRUE(fake.start());
  OxTransportHandle server, client;
  configureMessenger(server, OxTransportHandle::Server);
  configureMessenger(client, OxTransportHandle::Controller);
  // The reply comes from a peer thread through the client process, which a
  // loaded machine may make slow; the writes keep their default.
  client.setReadTimeout(30000);
  Ox::PrintCapture capture;
  ASSERT_TRUE(connectHandles(server, client));
  EXPECT_EQ(client.transportProtocol(), OxComm::SKYPE);
  capture.clear();
  std::thread peer([&] {
    std::string request;
    ASSERT_TRUE(eventually([&] { return server.receive(request); }));
    EXPECT_NE(request.find("LOAD_END_EFFECTOR_SET"), std::string::npos);
    EXPECT_TRUE(server.sendXml(OxXmlBasicType<bool>(true), OxXml::OxDefaultToken));
  });
  EXPECT_TRUE(client.setGuideFrameEndEffectorSetVec(OxTransportHandle::EndEffectorSets()));
  peer.join();
  EXPECT_EQ(capture.text().find("failed"), std::string::npos) << capture.text();
}

}  // namespace
