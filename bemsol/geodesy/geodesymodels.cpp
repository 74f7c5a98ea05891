#include "geodesymodels.h"

#include "geoidmodel.h"
#include "semidynamic.h"

GeodesyModels GeodesyModelsOf(const SemiDynamicParameters* semiDynamic, const GeoidModel* geoid)
{
    GeodesyModels models;
    if (semiDynamic) {
        const SemiDynamicParameters parameters = *semiDynamic;
        models.toCurrent = [parameters](const GeodeticCoordinates& p, const QString& number) {
            return ToCurrentEpoch(parameters, p, number);
        };
        models.toReference = [parameters](const GeodeticCoordinates& p, const QString& number) {
            return ToReferenceEpoch(parameters, p, number);
        };
        models.semiDynamicFile = parameters.fileName();
        models.semiDynamicTitle = parameters.title();
    }
    if (geoid) {
        const GeoidModel model = *geoid;
        models.geoidAt = [model](double latitude, double longitude) {
            return model.heightAt(latitude, longitude);
        };
        models.geoidModel = model.description();
    }
    return models;
}
