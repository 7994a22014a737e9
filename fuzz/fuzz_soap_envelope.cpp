// The SOAP envelope reader on any answer a server may send.
#include "FuzzInput.h"

#include "soap/CallError.h"
#include "soap/EnvelopeReader.h"

namespace {
// A fixed operation with one input and one in/out parameter, so that only the envelope and charset
// vary between runs.
const talus::soap::OperationInfo& operation()
{
    // Built on the first call and reused by later inputs.
    static const talus::soap::OperationInfo op = [] {
        talus::soap::OperationInfo o;
        o.name = QStringLiteral("AS_GetParams");
        o.resultName = QStringLiteral("return");
        o.parameters = {{QStringLiteral("ProviderName"),
                         QStringLiteral("string"),
                         talus::soap::ParameterMode::In,
                         {},
                         {}},
                        {QStringLiteral("OwnerData"),
                         QStringLiteral("anyType"),
                         talus::soap::ParameterMode::InOut,
                         {},
                         {}}};
        return o;
    }();
    return op;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body = talus::fuzz::bytes(data, size);
    // The first line may name a charset, as a Content-Type header would.
    QByteArray charset;
    if (body.startsWith("charset=")) {
        const qsizetype end = body.indexOf('\n');
        // "charset=" is 8 characters long. For "charset=utf-8" and a newline at 13, the length is
        // 13 - 8 = 5; without a newline, -1 takes the rest. The body still goes to the reader
        // whole, this line included.
        charset = body.mid(8, end < 0 ? -1 : end - 8);
    }
    // Only CallError counts as a proper refusal; another exception type would escape and end the
    // run.
    try {
        const auto result = talus::soap::EnvelopeReader::read(body, charset, operation());
        (void)result.response.result.childCount();
    } catch (const talus::soap::CallError&) {
    }
    return 0;
}
