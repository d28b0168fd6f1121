// Message delivery through the server: to a registered receiver with short and with long texts, a reply
// with long texts, to the receiver "null", and a batch of 100 posted messages delivered at once.
#include <benchmark/benchmark.h>

#include <string>

#include "core/XmlDocumentRead.h"
#include "gui/MessageReceiver.h"
#include "gui/MessageServer.h"

namespace {

// Texts that a string holds inline, and texts longer than its 15 inline characters, as data often gives.
const std::string SHORT_RECEIVER = "receiver";
const std::string SHORT_MESSAGE = "go";
const std::string LONG_RECEIVER = "the receiver of a long name";
const std::string LONG_MESSAGE = "a message of more than fifteen characters";

// A receiver that only counts what reaches it, so that what is timed is the delivery.
class CountingReceiver : public MessageReceiver {
 public:
  explicit CountingReceiver(WeakObjectSmartPointer<XmlElement> xe) : MessageReceiver(xe) {}
  void AcceptMessage(const std::string&) override { ++count; }
  std::string AcceptMessageWithReply(const std::string&) override {
    ++count;
    return "ok";
  }
  long count = 0;
};

// A counting receiver registered under the name while it lives.
ObjectSmartPointer<CountingReceiver> Register(const std::string& name) {
  const std::string text = "<Receiver><messageReceiver name=\"" + name + "\"/></Receiver>";
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  return ObjectSmartPointer<CountingReceiver>(new CountingReceiver(document->GetRoot()));
}

// The texts are the caller's strings, as a control's members are.
void Deliver(benchmark::State& state, const std::string& receiver, const std::string& message) {
  ObjectSmartPointer<CountingReceiver> counting = Register(receiver);
  for (auto _ : state) {
    MessageServer::SendMessage(receiver, message);
  }
  benchmark::DoNotOptimize(counting->count);
  state.SetItemsProcessed(state.iterations());
}

void BM_DeliveryShortTexts(benchmark::State& state) { Deliver(state, SHORT_RECEIVER, SHORT_MESSAGE); }
BENCHMARK(BM_DeliveryShortTexts);

void BM_DeliveryLongTexts(benchmark::State& state) { Deliver(state, LONG_RECEIVER, LONG_MESSAGE); }
BENCHMARK(BM_DeliveryLongTexts);

void BM_ReplyLongTexts(benchmark::State& state) {
  ObjectSmartPointer<CountingReceiver> counting = Register(LONG_RECEIVER);
  for (auto _ : state) {
    std::string reply = MessageServer::SendMessageReply(LONG_RECEIVER, LONG_MESSAGE);
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReplyLongTexts);

// What a definition that sends nothing sends when it is built and when it goes.
void BM_DeliveryToNull(benchmark::State& state) {
  const std::string null = "null";
  for (auto _ : state) {
    MessageServer::SendMessage(null, null);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeliveryToNull);

// 100 messages posted, then delivered in order when the entry that posted them ends.
void BM_PostedBatchOf100(benchmark::State& state) {
  ObjectSmartPointer<CountingReceiver> counting = Register(SHORT_RECEIVER);
  const std::string posted = "post:" + SHORT_RECEIVER;
  for (auto _ : state) {
    for (int message = 0; message < 100; ++message) {
      MessageServer::SendMessage(posted, SHORT_MESSAGE);
    }
    MessageServer::ProcessPostedMessages();
  }
  benchmark::DoNotOptimize(counting->count);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PostedBatchOf100)->Unit(benchmark::kMicrosecond);

}  // namespace
