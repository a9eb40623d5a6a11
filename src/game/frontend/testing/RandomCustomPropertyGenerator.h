#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Text;
}

namespace romp::game {

// A button's handler that shows a fresh random number from 0 to 98 on a label.
class RandomCustomPropertyGenerator : public Component {
 public:
  ObjectRef<Text> _text;
  void OnClickButton();
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
