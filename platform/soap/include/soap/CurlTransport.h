#pragma once

#include "soap/Transport.h"

namespace zorva::soap {

// HTTP(S) through libcurl: POST with "Content-Type: text/xml; charset=..." and a
// quoted SOAPAction header; certificate and host-name verification are always
// on; no redirects are followed; connect and total time-outs and a cap on the
// answer's size apply.
class CurlTransport final : public Transport
{
public:
    explicit CurlTransport(TransportSettings settings = {});
    HttpResponse post(const HttpRequest &request) override;

private:
    TransportSettings m_settings;
};

} // namespace zorva::soap
