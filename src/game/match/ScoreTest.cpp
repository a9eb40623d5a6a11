/*
 * Watches the inherited score each frame and, when it changes, updates the best value and the
 * label, with a sound for a rise only.
 */
#include "game/match/ScoreTest.h"

#include <algorithm>

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/match/PlayersScore.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Text.h"

namespace romp::game {

void ScoreTest::Start() {
  // The last level's points must not show in this level's tables.
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties({{PlayerKeys::kScore, net::Value(int32_t{0})}});
}

void ScoreTest::Update() {
  // The label keeps its scene text until the score first differs from oldscore.
  if (score == oldscore) return;
  if (score > oldscore) PlayCoinSound(_soundControl_1);
  oldscore = score;
  scoreBestInt = std::max(scoreBestInt, score);
  if (Text* t = textScore.Get()) t->SetText(Label(score, scoreBestInt));
}

}  // namespace romp::game
