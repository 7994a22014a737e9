// The HTTP response parser on any bytes a peer may send, arriving in pieces.
#include "FuzzInput.h"

#include "soap/HttpResponseParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the size of the pieces the bytes arrive in, as a socket cuts them.
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArray answer = talus::fuzz::bytes(data + 1, size - 1);
    constexpr qint64 limit = 4096;
    talus::soap::HttpResponseParser parser(limit);
    for (qsizetype at = 0; at < answer.size() && !parser.failed() && !parser.complete();
         at += piece)
        parser.feed(answer.mid(at, piece));
    parser.closed();
    if (parser.body().size() > limit)
        std::abort(); // the limit must hold
    return 0;
}
