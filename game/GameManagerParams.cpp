/*
 * Starts the game manager's world-object pools and describes its designer-set records field by
 * field, each field under a text name. Each description is a function-local static, built on the
 * first call and handed out by reference from then on.
 */
#include "game/GameManagerParams.h"

// A missing pool is skipped. One that is already initialised is left as it is, so a second call
// with another flag changes nothing.
void GameManagerParamBase::InitialisePool(bool bypassAnyShuffling) {
    TemplatePool* pool = _templatePool.get();
    if (!pool || pool->_pIsInitialised()) return;
    // Has to come before Initialize, because the guard above keeps any later call from reaching
    // this line.
    pool->_isShuffleInstances = !bypassAnyShuffling;
    pool->Initialize();
}

const platform::FieldRecord<GameManagerResourceParams>& GameManagerResourceParams::RecordFields() {
    using R = GameManagerResourceParams;
    // _templatePool is inherited, so its address has the type of a member of GameManagerParamBase;
    // the cast turns it into a member of R like the other two fields.
    static const auto fields =
        platform::FieldRecord<R>()
            .Field("_templatePool",
                   static_cast<platform::Ref<TemplatePool> R::*>(&R::_templatePool))
            .Field("_resourceType", &R::_resourceType)
            .Field("_icon", &R::_icon);
    return fields;
}

const platform::FieldRecord<GameManagerCameraParams>& GameManagerCameraParams::RecordFields() {
    using R = GameManagerCameraParams;
    static const auto fields = platform::FieldRecord<R>()
                                   .Field("_camera", &R::_camera)
                                   .Field("_virtualCamera", &R::_virtualCamera);
    return fields;
}

const platform::FieldRecord<GameManagerTentParams>& GameManagerTentParams::RecordFields() {
    using R = GameManagerTentParams;
    static const auto fields =
        platform::FieldRecord<R>().Field("_tentRadiusForLvl", &R::_tentRadiusForLvl);
    return fields;
}

const platform::FieldRecord<GameManagerBlueprintParams>&
GameManagerBlueprintParams::RecordFields() {
    using R = GameManagerBlueprintParams;
    static const auto fields = platform::FieldRecord<R>()
                                   .Field("_template", &R::_template)
                                   .Field("_pWorkbenchAttributes", &R::_pWorkbenchAttributes)
                                   .Field("_pTileType", &R::_pTileType)
                                   .Field("_icon", &R::_icon)
                                   .Field("_resources", &R::_resources);
    return fields;
}
