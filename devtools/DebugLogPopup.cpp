/*
 * Shows one log message at a time for DebugLogPopupController and reports the user's choice back
 * to it. Awake makes the first instance the controller's view; Show fills the texts, stores two
 * callbacks and switches the root on. Each dismissing button ends in Close, which runs those
 * callbacks in a fixed order. The controller may call Show again from inside the closed callback.
 */
#include "devtools/DebugLogPopup.h"

#include "foundation/StaticResets.h"
#include "platform/core/TypeRegistry.h"

namespace ZarvikEngine::DebugTools {

VEMLAK_REGISTER_TYPE(DebugLogPopup, "DebugLogPopup", "ZarvikEngine.DebugTools.DebugLogPopup") {
    type.Base<platform::Behaviour>()
        .Field("_popupRoot", &DebugLogPopup::_popupRoot)
        .Field("_typeBadge_Warning", &DebugLogPopup::_typeBadge_Warning)
        .Field("_typeBadge_Error", &DebugLogPopup::_typeBadge_Error)
        .Field("_typeBadge_Assert", &DebugLogPopup::_typeBadge_Assert)
        .Field("_typeBadge_Exception", &DebugLogPopup::_typeBadge_Exception)
        .Field("_conditionText", &DebugLogPopup::_conditionText)
        .Field("_stackTraceText", &DebugLogPopup::_stackTraceText)
        .Field("_countText", &DebugLogPopup::_countText)
        .Field("_copyTextRoot", &DebugLogPopup::_copyTextRoot)
        .Field("_copyText", &DebugLogPopup::_copyText)
        .Method("OnOkButtonPressed", &DebugLogPopup::OnOkButtonPressed)
        .Method("OnSilenceButtonPressed", &DebugLogPopup::OnSilenceButtonPressed)
        .Method("OnSilenceAllButtonPressed", &DebugLogPopup::OnSilenceAllButtonPressed)
        .Method("OnCopyText", &DebugLogPopup::OnCopyText)
        .Method("OnCopyTextClose", &DebugLogPopup::OnCopyTextClose);
}

namespace {

struct PopupStatics {
    platform::Ref<DebugLogPopup> instance;
};

platform::Ref<DebugLogPopup>& Instance() {
    return ResettableStatic<PopupStatics>().instance;
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* go = object.get()) go->SetActive(active);
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.get()) t->text(value);
}

}  // namespace

DebugLogPopup* DebugLogPopup::_pInstance() {
    return Instance().get();
}

void DebugLogPopup::Awake() {
    // A second instance leaves before it touches the controller, so the first one stays the view.
    if (DebugLogPopup* existing = _pInstance(); existing && existing != this) {
        Destroy(this);
        return;
    }
    Instance() = platform::Ref(this);
    DebugLogPopupController::_pPopup(this);
}

void DebugLogPopup::OnDestroy() {
    // Both checks compare with this object, because a rejected duplicate is destroyed too and must
    // not unregister the instance in use.
    if (_pInstance() == this) Instance().reset();
    if (DebugLogPopupController::_pPopup() == this) DebugLogPopupController::_pPopup(nullptr);
}

bool DebugLogPopup::_pIsShowing() const {
    const platform::GameObject* root = _popupRoot.get();
    // A popup without a root never counts as showing.
    return root && root->activeSelf();
}

void DebugLogPopup::Show(const std::string& condition, const std::string& stackTrace,
                         platform::LogType logType, int count,
                         DebugLogPopupController::DOnPopupResult onResult,
                         DebugLogPopupController::DAction onClosed) {
    SetText(_conditionText, condition);
    SetText(_stackTraceText, stackTrace);
    // At most one badge is on; a log type without a badge switches all four off. Setting each one
    // every time also clears the badge of the previous message.
    SetActive(_typeBadge_Warning, logType == platform::LogType::Warning);
    SetActive(_typeBadge_Error, logType == platform::LogType::Error);
    SetActive(_typeBadge_Assert, logType == platform::LogType::Assert);
    SetActive(_typeBadge_Exception, logType == platform::LogType::Exception);
    UpdateLogCount(count);
    _onResult = std::move(onResult);
    _onClosed = std::move(onClosed);
    // The root comes last, so the popup appears with its new contents and its callbacks already in
    // place.
    SetActive(_popupRoot, true);
}

void DebugLogPopup::UpdateLogCount(int count) {
    SetText(_countText, std::to_string(count));
}

void DebugLogPopup::Close(DebugLogPopupController::EPopupResult result) {
    // The callbacks are moved out and the members cleared before either one runs. onClosed can
    // lead straight to Show for the next message, which stores new callbacks; clearing afterwards
    // would wipe those out.
    DebugLogPopupController::DOnPopupResult onResult = std::move(_onResult);
    DebugLogPopupController::DAction onClosed = std::move(_onClosed);
    _onResult = {};
    _onClosed = {};
    // The result goes first, while the controller still holds the record whose hash may be
    // silenced; onClosed gives that record up.
    if (onResult) onResult(result);
    // The root must be off before onClosed, since the controller throws if it is asked to show the
    // next message while this one is still showing.
    SetActive(_popupRoot, false);
    if (onClosed) onClosed();
}

void DebugLogPopup::OnCopyText() {
    platform::InputField* field = _copyText.get();
    if (!_copyTextRoot || !field) return;
    // An unassigned text counts as empty; the two parts are joined with a blank line between them.
    const std::string condition = _conditionText ? _conditionText->text() : std::string();
    const std::string stackTrace = _stackTraceText ? _stackTraceText->text() : std::string();
    field->text(condition + "\n\n" + stackTrace);
    field->readOnly(true);
    field->contentType(platform::InputFieldContentType::Standard);
    field->lineType(platform::InputFieldLineType::MultiLineNewline);
    SetActive(_copyTextRoot, true);
}

void DebugLogPopup::OnCopyTextClose() {
    SetActive(_copyTextRoot, false);
}

}  // namespace ZarvikEngine::DebugTools
