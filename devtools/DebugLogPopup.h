#pragma once

#include <string>

#include "devtools/DebugLogPopupController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace ZarvikEngine::DebugTools {

// The popup view: the message, its stack trace, a badge of its kind and its repeat count,
// with buttons to dismiss, silence this message or silence all, and a panel that shows the
// whole text for copying. Made from the resource "DebugLogPopup"; the first instance is the
// controller's view.
class DebugLogPopup : public platform::Behaviour, public DebugLogPopupController::IPopup {
public:
    static DebugLogPopup* _pInstance();

    bool _pIsShowing() const override;
    void Show(const std::string& condition, const std::string& stackTrace,
              platform::LogType logType, int count,
              DebugLogPopupController::DOnPopupResult onResult,
              DebugLogPopupController::DAction onClosed) override;
    void UpdateLogCount(int count) override;

    void OnOkButtonPressed() { Close(DebugLogPopupController::EPopupResult::DO_SHOWING_THIS); }
    void OnSilenceButtonPressed() {
        Close(DebugLogPopupController::EPopupResult::DONT_SHOWING_THIS);
    }
    void OnSilenceAllButtonPressed() {
        Close(DebugLogPopupController::EPopupResult::DONT_SHOWING_ANY);
    }
    void OnCopyText();
    void OnCopyTextClose();
    // The result callback, then the root switched off, then the closed callback.
    void Close(DebugLogPopupController::EPopupResult result);

    platform::Ref<platform::GameObject> _popupRoot;
    platform::Ref<platform::GameObject> _typeBadge_Warning;
    platform::Ref<platform::GameObject> _typeBadge_Error;
    platform::Ref<platform::GameObject> _typeBadge_Assert;
    platform::Ref<platform::GameObject> _typeBadge_Exception;
    platform::Ref<platform::Text> _conditionText;
    platform::Ref<platform::Text> _stackTraceText;
    platform::Ref<platform::Text> _countText;
    platform::Ref<platform::GameObject> _copyTextRoot;
    platform::Ref<platform::InputField> _copyText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DebugLogPopupController::DOnPopupResult _onResult;
    DebugLogPopupController::DAction _onClosed;
};

}  // namespace ZarvikEngine::DebugTools
