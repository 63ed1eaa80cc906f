#pragma once
// Invitation links for the whole run: the component that receives links and credits inviters, kept across scene
// loads, and the report's "invitations" section (the last invitation link received and what became of it, and
// the inviter the player's store remembers).

namespace scenes {

void BuildInvitationLinks();

}  // namespace scenes
