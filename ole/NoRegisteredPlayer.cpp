// The registered player of a machine on which no application is registered for
// media files: every link's primary verb fails with "Class not registered".

#include "LinkPlayer.h"

namespace {

class NoRegisteredPlayer : public ILinkPlayer {
public:
    HRESULT Play(const std::string& /*windowsPath*/) override { return REGDB_E_CLASSNOTREG; }
    HRESULT Stop() override { return S_OK; }
    bool IsPlaying() const override { return false; }
};

} // namespace

std::unique_ptr<ILinkPlayer> CreateRegisteredPlayer()
{
    return std::make_unique<NoRegisteredPlayer>();
}
